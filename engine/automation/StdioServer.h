// The automation protocol over a pair of streams: one JSON command per input
// line, one JSON answer per output line, in order, each line flushed. A line
// that is not JSON, or a command that fails, answers "ok": false and the game
// goes on. Ends after answering `quit`, at the end of input, once the run was
// ended (Driver::endRun: the window closed), or when the answers can no
// longer be written.
//
//     engine::automation::Driver driver(engine);
//     driver.sceneNameForNumber = ...;  // the game's scene numbers
//     auto answers = engine::automation::takeStdoutForAnswers();
//     return engine::automation::runStdioServer(driver, std::cin, *answers);
#pragma once

#include <iosfwd>
#include <memory>

namespace engine::automation {

class Driver;

/// Serves commands until `quit` or the end of input; answers the exit status (0).
int runStdioServer(Driver& driver, std::istream& in, std::ostream& out);

/// Keeps standard output for the protocol alone: answers the stream that
/// writes to the real standard output, and points file descriptor 1 (and so
/// std::cout, printf and any library's stray print) at standard error.
std::unique_ptr<std::ostream> takeStdoutForAnswers();

}  // namespace engine::automation
