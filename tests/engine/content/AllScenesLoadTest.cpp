// Every scene file the build ships loads through the loader with every
// behaviour of the game registered, and every template in it copies: broken
// content fails here instead of on a phone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/Registration.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateSource.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestEngine;

// Collects the scene files below the assets folder and puts each through two checks. The first
// test makes sure that every file parses and has a name of its own, because scenes are loaded by
// name. The second loads each scene in a new engine and copies its templates. It skips files the
// first has already reported, so one bad file gives one clear failure.
struct SceneFile {
    std::string file;  ///< below the assets folder, "scenes/dev/engine_test.json"
    nlohmann::json doc;
};

std::vector<SceneFile> sceneFiles() {
    std::vector<SceneFile> out;
    const fs::path root = fs::path(testing_support::assetsDir());
    // With an error code, a missing or unreadable folder ends the loop instead of throwing. The
    // list is then empty, which the first test reports.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root / "scenes", ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json")
            continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        // Parsing without exceptions gives a discarded value for bad JSON, so the test can name
        // the file instead of breaking off here.
        out.push_back({fs::relative(it->path(), root).generic_string(),
                       nlohmann::json::parse(text.str(), nullptr, false)});
    }
    // Directories are walked in no particular order, so sorting keeps failures in the same order
    // on every machine.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.file < b.file; });
    return out;
}

TEST(AllScenes, TheBuildShipsSceneFilesWithUniqueNames) {
    const auto files = sceneFiles();
    ASSERT_FALSE(files.empty()) << "no scene files below " << testing_support::assetsDir();
    std::map<std::string, std::string> byName;
    for (const SceneFile& f : files) {
        ASSERT_FALSE(f.doc.is_discarded()) << f.file << ": not valid JSON";
        ASSERT_TRUE(f.doc.is_object() && f.doc.contains("name") && f.doc["name"].is_string())
            << f.file << ": no \"name\"";
        const std::string name = f.doc["name"];
        // `emplace` leaves an existing entry alone, so on a duplicate the map still holds the
        // earlier file and the message can name both.
        EXPECT_TRUE(byName.emplace(name, f.file).second)
            << f.file << " and " << byName[name] << " are both named '" << name << "'";
    }
}

TEST(AllScenes, EverySceneLoadsAndEveryTemplateCopies) {
    // Must come before the first load, since scenes name their behaviours by class.
    app::registerAllBehaviours();
    for (const SceneFile& f : sceneFiles()) {
        if (f.doc.is_discarded() || !f.doc.contains("name"))
            continue;  // reported above
        SCOPED_TRACE(f.file);
        // A new engine for each file, so no scene can lean on what an earlier one left behind.
        TestEngine t;
        const std::string name = f.doc["name"];
        ASSERT_TRUE(t->scenes().catalog().has(name)) << "the catalog does not list " << f.file;
        std::string error;
        if (!t->scenes().loadNow(t.engine(), name, &error)) {
            // Records the failure and goes on, so one run lists every scene that does not load.
            ADD_FAILURE() << error;
            continue;
        }
        EXPECT_EQ(t->scenes().activeScene(), name);
        for (engine::GameObject* o : t->world().objects()) {
            // Only objects that are marked as templates and also carry a template source are
            // copied.
            if (!o->get<engine::TemplateSource>() || !o->isTemplate)
                continue;
            engine::GameObject* copy = engine::SceneLoader::instantiate(t.engine(), *o, nullptr);
            EXPECT_NE(copy, nullptr) << "template '" << o->path() << "' does not copy";
        }
    }
}

}  // namespace
