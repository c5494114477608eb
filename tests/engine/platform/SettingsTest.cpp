// The settings store: values survive a restart, a damaged file gives defaults
// with one error line (never a crash), and a failed write keeps the old file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

using engine::Settings;
namespace fs = std::filesystem;

namespace {

/// A fresh folder per test, removed afterwards.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::log::setEchoToStderr(false);
        engine::log::clearKept();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("frosting-settings-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string folder() const { return dir_.string(); }
    std::string file() const { return (dir_ / "settings.json").string(); }
    void writeFile(const std::string& text) const {
        fs::create_directories(dir_);
        std::ofstream(file(), std::ios::binary) << text;
    }
    std::string readFile() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static int errorLines() {
        int n = 0;
        for (const auto& l : engine::log::kept())
            n += l.level == engine::LogLevel::Error;
        return n;
    }

    fs::path dir_;
};

}  // namespace

TEST_F(SettingsTest, ValuesSurviveARestart) {
    {
        Settings s(folder());  // the folder does not exist yet: it is made
        EXPECT_FALSE(s.hasKey("Consent"));
        EXPECT_EQ(s.getInt("Consent"), 0);
        EXPECT_EQ(s.getInt("Consent", 7), 7);
        s.setInt("Consent", 1);
        s.setInt("ConsentSet", 0);
        s.setInt("IsWeRated", -5);
        s.deleteKey("IsWeRated");
    }
    Settings again(folder());
    EXPECT_TRUE(again.hasKey("Consent"));
    EXPECT_TRUE(again.hasKey("ConsentSet")) << "a stored 0 is still a key";
    EXPECT_FALSE(again.hasKey("IsWeRated"));
    EXPECT_EQ(again.getInt("Consent"), 1);
    EXPECT_EQ(again.filePath(), file());
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(SettingsTest, DamagedFilesGiveDefaultsAndOneErrorLine) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"truncated", "{\"Consent\": 1, \"ConsentS"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11)},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
        {"a bare number", "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::log::clearKept();
        writeFile(c.text);
        Settings s(folder());
        EXPECT_TRUE(s.all().empty());
        EXPECT_EQ(s.getInt("Consent"), 0);
        EXPECT_EQ(errorLines(), 1);
        // The store still works and the next write repairs the file.
        s.setInt("Consent", 1);
        Settings again(folder());
        EXPECT_EQ(again.getInt("Consent"), 1);
        EXPECT_EQ(errorLines(), 1);
    }
}

TEST_F(SettingsTest, KeysWithBadValuesAreSkipped) {
    writeFile(R"({"Consent": 1, "Half": 1.5, "Word": "yes", "Big": 9999999999,
                  "Flag": true, "List": [1], "Negative": -3})");
    Settings s(folder());
    EXPECT_EQ(s.all(), (std::map<std::string, int>{{"Consent", 1}, {"Negative", -3}}));
    EXPECT_EQ(errorLines(), 1);
}

TEST_F(SettingsTest, AFolderThatCannotBeMadeKeepsValuesInMemory) {
    writeFile("{}");
    const std::string blocked = file() + "/inside";  // below a plain file
    Settings s(blocked);
    EXPECT_EQ(errorLines(), 1);
    s.setInt("Consent", 1);
    EXPECT_EQ(s.getInt("Consent"), 1);
    EXPECT_TRUE(s.filePath().empty());
}

TEST_F(SettingsTest, EmptyFolderMeansMemoryOnly) {
    Settings s("");
    s.setInt("Consent", 1);
    s.reload();
    EXPECT_EQ(s.getInt("Consent"), 1);
    EXPECT_TRUE(s.filePath().empty());
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(SettingsTest, AWriteThatFailsLeavesTheOldFileWhole) {
    Settings s(folder());
    s.setInt("Consent", 1);
    const std::string before = readFile();
    // A leftover temporary file from a crashed write is never read as the store.
    std::ofstream(file() + ".12345.tmp") << "{\"Consent\": 0, \"trunc";
    // This process's temporary file cannot be made: the write must fail whole.
    fs::create_directories(file() + "." + std::to_string(::getpid()) + ".tmp");
    engine::log::clearKept();
    s.setInt("Consent", 2);
    EXPECT_EQ(errorLines(), 1);
    EXPECT_EQ(readFile(), before);
    s.reload();
    EXPECT_EQ(s.getInt("Consent"), 1) << "the file still holds the old value";
}

TEST_F(SettingsTest, ReloadSeesAnotherWriter) {
    Settings a(folder());
    Settings b(folder());
    a.setInt("Consent", 1);
    EXPECT_FALSE(b.hasKey("Consent"));
    b.reload();
    EXPECT_EQ(b.getInt("Consent"), 1);
    fs::remove(file());
    b.reload();
    EXPECT_FALSE(b.hasKey("Consent")) << "a missing file is a first run, not an error";
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(SettingsTest, FailingSavesSaySoOnceAndValuesStayInMemory) {
    Settings s(folder());
    s.setInt("Consent", 1);
    // A folder the game cannot write into (read-only, full) fails every save
    // alike; a directory where the temporary file goes stands in for it, as
    // permissions do not stop root.
    const std::string blocker = file() + "." + std::to_string(::getpid()) + ".tmp";
    fs::create_directories(blocker);
    engine::log::clearKept();
    for (int v = 2; v <= 6; ++v)
        s.setInt("Consent", v);
    EXPECT_EQ(errorLines(), 1) << "one line for the whole run, not one per save";
    EXPECT_EQ(s.getInt("Consent"), 6) << "the game plays on with the value in memory";

    fs::remove(blocker);
    s.setInt("Volume", 3);  // the folder works again: everything in memory is saved
    Settings again(folder());
    EXPECT_EQ(again.getInt("Consent"), 6);
    EXPECT_EQ(again.getInt("Volume"), 3);

    fs::create_directories(blocker);
    engine::log::clearKept();
    s.setInt("Consent", 7);
    EXPECT_EQ(errorLines(), 1) << "a new failure after a success is said again";
}

TEST_F(SettingsTest, TemporariesOfKilledWritersAreRemovedAtStart) {
    fs::create_directories(dir_);
    // A pid that is surely no longer running: a child that has exited and
    // been reaped.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    const std::string dead = "settings.json." + std::to_string(child) + ".tmp";
    const std::string live = "settings.json." + std::to_string(::getppid()) + ".tmp";
    const std::vector<std::string> kept = {
        live,                      // another game may be writing it right now
        "settings.json.tmp",       // not our pattern
        "settings.json.12ab.tmp",  // not our pattern
        "notes.json.1.tmp",        // another file's temporary
        "settings.json.bak",
    };
    for (const auto& name : kept)
        std::ofstream(dir_ / name) << "{";
    std::ofstream(dir_ / dead) << "{\"Consent\": 1, \"cut";
    writeFile(R"({"Consent": 2})");

    Settings s(folder());
    EXPECT_EQ(s.getInt("Consent"), 2);
    EXPECT_FALSE(fs::exists(dir_ / dead));
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(dir_ / name)) << name;
    EXPECT_EQ(errorLines(), 0);
}
