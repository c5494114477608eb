// The executable as a user and a QA script meet it: its options, its exit
// statuses, the automation protocol on standard input and output, and the
// settings folder of scripted runs. Each case starts the built `frosting`.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The status is the exit code, or 128 plus the signal number when a signal ended the run: a run
// killed with SIGKILL (9) gives 137.
struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string executable() {
    // SDL hands over a string that the caller frees and that ends in a separator, so the name can
    // be appended directly. Null falls back to the current folder, and SDL_free accepts null.
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "./";
    SDL_free(base);
    return dir + "frosting";
}

/// A run that hangs is killed after this long, so the suite ends with a failure.
constexpr auto kRunTimeout = std::chrono::seconds(60);

/// Waits for the child; kills it once the timeout passes. False when it was killed.
bool waitForChild(pid_t pid, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + kRunTimeout;
    // With WNOHANG, waitpid returns 0 while the child still runs, so this polls every 10 ms
    // instead of blocking past the deadline.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The killed child must still be collected, or it would stay a zombie and status would
            // not hold the signal.
            waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

/// Runs the game with these arguments and this standard input; `noDisplay`
/// takes every display away from it.
Outcome runGame(const std::vector<std::string>& args, const std::string& input = "",
                bool noDisplay = false) {
    // The process id keeps test processes running side by side out of each other's files. Within
    // one process the runs follow one another, and each removes the folder when it ends.
    const fs::path dir = fs::temp_directory_path() / ("frosting-cli-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The unnamed stream closes at the end of this statement, so the input is written out before
    // the child opens it.
    std::ofstream(dir / "in") << input;
    const std::string exe = executable();
    const pid_t pid = fork();
    if (pid == 0) {
        // Files are used instead of pipes so that the child can write any amount while the parent
        // only waits; a full pipe that nobody reads would block it.
        const int in = open((dir / "in").c_str(), O_RDONLY);
        const int out = open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (noDisplay) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            // SDL's fallback video driver loads system GL libraries that leak
            // at exit; that is theirs, not the game's.
            const char* asan = getenv("ASAN_OPTIONS");
            // Appended to the existing value, so options already set in the environment are kept.
            setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        }
        // execv wants writable pointers and a null at the end. The strings belong to exe and args,
        // which stay alive until the new program replaces this one.
        std::vector<char*> argv{const_cast<char*>(exe.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, which would otherwise run or be written twice; 127 is the shell's
        // status for a command that cannot be found.
        _exit(127);
    }
    Outcome o;
    int status = 0;
    EXPECT_TRUE(waitForChild(pid, status)) << "the game did not end within the time allowed";
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    o.out = slurp(dir / "out");
    o.err = slurp(dir / "err");
    fs::remove_all(dir);
    return o;
}

std::vector<Json> lines(const std::string& text) {
    std::vector<Json> out;
    std::istringstream in(text);
    std::string line;
    // Json::parse throws on anything that is not JSON, so a stray line on standard output fails
    // the test that reads it.
    while (std::getline(in, line))
        out.push_back(Json::parse(line));
    return out;
}

constexpr const char* kTestScene = "Engine Test Scene";

}  // namespace

TEST(CommandLine, HelpListsEveryOption) {
    const Outcome o = runGame({"--help"});
    ASSERT_EQ(o.status, 0) << o.err;
    for (const char* option :
         {"--headless", "--automation", "--autoplay", "--scene", "--size", "--prefs", "--online",
          "--offline", "--fixed-dt", "--screenshot-dir", "--help"})
        EXPECT_NE(o.out.find(option), std::string::npos) << option;
}

TEST(CommandLine, BadOptionsStopWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "12"}, {"--online", "--offline"}, {"--fixed-dt", "-1"}, {"--bake"}};
    for (const auto& args : bad) {
        const Outcome o = runGame(args);
        // Only a failing status and some text are asked for, so the wording of the messages is
        // free to change.
        EXPECT_NE(o.status, 0) << args[0];
        EXPECT_FALSE(o.err.empty()) << args[0];
    }
}

TEST(CommandLine, AMissingSceneIsNamedWithTheKnownOnes) {
    const Outcome o = runGame({"--headless", "--scene", "No Such Scene"});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("\"No Such Scene\""), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(kTestScene), std::string::npos) << o.err;
    // The developers' test scene is listed apart, after every scene of the game.
    const auto developers = o.err.find("for developers");
    ASSERT_NE(developers, std::string::npos) << o.err;
    // A name that is not found gives npos, the largest value, which would pass this comparison;
    // the earlier check for the test scene rules that out. In the two checks after this one, npos
    // fails by itself.
    EXPECT_GT(o.err.find(kTestScene), developers) << o.err;
    EXPECT_LT(o.err.find("\"1. Main Menu Scene\""), developers) << o.err;
    EXPECT_LT(o.err.find("\"LoadingScene\""), developers) << o.err;
}

TEST(CommandLine, NoDisplaySaysSoAndSuggestsHeadless) {
    const Outcome o = runGame({"--scene", kTestScene}, "", true);
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
    // One clear message and nothing from the libraries that would have tried.
    EXPECT_EQ(o.err.rfind("frosting: no display", 0), 0u) << o.err;
    // Two line ends are expected, so an extra line from a library would fail here.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 2) << o.err;
}

TEST(CommandLine, HeadlessRunsTheFramesItIsGiven) {
    const Outcome o = runGame({"--headless", "--scene", kTestScene, "--frames", "3", "--timing"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("timing: first frame drawn"), std::string::npos) << o.err;
    // The timing goes to standard error, which leaves standard output free for the automation
    // answers.
    EXPECT_TRUE(o.out.empty()) << o.out;
}

TEST(CommandLine, AutomationAnswersEachLineAndNothingElse) {
    const Outcome o = runGame({"--headless", "--automation", "--scene", kTestScene},
                              "{\"cmd\": \"state\"}\n"
                              "not json\n"
                              "{\"cmd\": \"tap\", \"at\": \"#Chef\"}\n"
                              "{\"cmd\": \"click\", \"path\": \"#Play Button\"}\n"
                              "{\"cmd\": \"get\", \"path\": \"Clicker.count\"}\n");
    EXPECT_EQ(o.status, 0) << "end of input ends cleanly\n" << o.err;
    const auto answers = lines(o.out);
    // Five lines went in, and the malformed one gets an answer too, so the answers can be matched
    // to the commands by position.
    ASSERT_EQ(answers.size(), 5u) << o.out;
    EXPECT_EQ(answers[0]["frame"], 0) << "no frame runs before the first command";
    EXPECT_EQ(answers[0]["scene"], kTestScene);
    EXPECT_EQ(answers[1]["ok"], false);
    EXPECT_EQ(answers[2]["frame"], 2);
    // The count is read last, in the same run, so it shows the state that the tap and the click
    // left behind.
    EXPECT_EQ(answers[4]["value"], 1);
}

TEST(CommandLine, AutomationRunsStartFromFreshSettingsUnlessGivenAFolder) {
    const std::string set =
        "{\"cmd\": \"settings\", \"set\": {\"Consent\": 1}}\n{\"cmd\": \"quit\"}\n";
    // There is no quit here: the end of the input ends the run.
    const std::string read = "{\"cmd\": \"settings\"}\n";
    const std::vector<std::string> base = {"--headless", "--automation", "--scene", kTestScene};
    // Writing and reading happen in separate processes, so the value could only reach the second
    // one through something stored outside them.
    ASSERT_EQ(runGame(base, set).status, 0);
    EXPECT_EQ(lines(runGame(base, read).out).at(0)["values"], Json::object())
        << "a second run does not see the first one's settings";

    const fs::path prefs =
        fs::temp_directory_path() / ("frosting-cli-prefs-" + std::to_string(getpid()));
    // Clears what an aborted run with the same process id may have left, since an old value there
    // would let the check pass without a write.
    fs::remove_all(prefs);
    auto withPrefs = base;
    withPrefs.insert(withPrefs.end(), {"--prefs", prefs.string()});
    // The same pair of runs with a shared folder must now keep the value. This also shows that the
    // empty result above was not caused by a set command that does nothing.
    ASSERT_EQ(runGame(withPrefs, set).status, 0);
    EXPECT_EQ(lines(runGame(withPrefs, read).out).at(0)["values"],
              Json::parse(R"({"Consent": 1})"));
    fs::remove_all(prefs);
}
