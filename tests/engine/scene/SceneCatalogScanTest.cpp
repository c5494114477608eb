// Indexing the scene files by the name written inside each.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

TEST(SceneCatalogScan, ScenesAreIndexedByTheirTopLevelName) {
    engine::log::setEchoToStderr(false);
    // The kept log is shared by the whole process, so older lines go first: the errors searched
    // below must come from this scan.
    engine::log::clearKept();
    render_test::TempAssets temp;
    struct Case {
        const char* file;
        const char* text;
        const char* indexedAs;  ///< null: refused with an error line naming the file
    };
    // Only a string under the top-level "name" counts. In later.json the camera's name comes first
    // in the text and must not be taken; a name found only inside an object, a number, a boxed
    // value or a list at the top is refused.
    const Case cases[] = {
        {"scenes/first.json", R"({"name": "First", "objects": []})", "First"},
        {"scenes/later.json", R"({"camera": {"name": "Not This"}, "name": "Later"})", "Later"},
        {"scenes/deep/nested.json", R"({"objects": [{"name": "Inner"}], "name": "Nested"})",
         "Nested"},
        {"scenes/inner_only.json", R"({"objects": [{"name": "Inner Only"}]})", nullptr},
        {"scenes/number.json", R"({"name": 5, "objects": []})", nullptr},
        {"scenes/object.json", R"({"name": {"text": "Boxed"}})", nullptr},
        {"scenes/list.json", R"([{"name": "Listed"}])", nullptr},
        {"scenes/broken.json", R"({"objects": [)", nullptr},
    };
    for (const Case& c : cases)
        temp.write(c.file, c.text);
    // It has a valid name but not the .json ending, so it must be missing from the names compared
    // at the end.
    temp.write("scenes/notes.txt", R"({"name": "Not A Scene File"})");

    engine::Assets assets(temp.root().string());
    engine::SceneCatalog catalog;
    catalog.scan(assets);

    std::vector<std::string> expected;
    for (const Case& c : cases) {
        const auto& kept = engine::log::kept();
        const bool reported = std::any_of(kept.begin(), kept.end(), [&](const engine::LogLine& l) {
            return l.level == engine::LogLevel::Error &&
                   l.text.find(std::string(c.file)) != std::string::npos;
        });
        // Checked both ways: a refused file must have its error line, and an indexed one must have
        // none.
        EXPECT_EQ(reported, c.indexedAs == nullptr) << c.file;
        if (c.indexedAs) {
            expected.push_back(c.indexedAs);
            EXPECT_EQ(catalog.fileOf(c.indexedAs), c.file);
        }
    }
    std::sort(expected.begin(), expected.end());
    // The full list is compared, so a refused file that slipped in under some name would fail here
    // too.
    EXPECT_EQ(catalog.names(), expected);

    std::string error;
    const auto doc = catalog.document("Later", assets, &error);
    ASSERT_TRUE(doc.has_value()) << error;
    EXPECT_EQ((*doc)["camera"]["name"], "Not This") << "loading reads the whole file";
}

}  // namespace
