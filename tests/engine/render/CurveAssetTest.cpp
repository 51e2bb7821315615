// Curves authored in their own files load by name and evaluate between their keys; a file without
// keys, with keys out of order or that is no curve at all loads nothing and says why.
#include "engine/assets/Resources.h"
#include "engine/render/CurveAsset.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(CurveAssets, ACurveFileLoadsByNameAndEvaluatesBetweenItsKeys) {
    test::TempDir dir;
    dir.Write("curves/Ease.json", R"({"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 0.8},
                                              {"time": 1, "value": 1}]})");
    Resources::SetRoot(dir.path());
    auto curve = Resources::Load<CurveAsset>("Ease");
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->name(), "Ease");
    EXPECT_FLOAT_EQ(curve->Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve->Evaluate(0.25f), 0.4f);
    EXPECT_FLOAT_EQ(curve->Evaluate(0.75f), 0.9f);
    EXPECT_FLOAT_EQ(curve->Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve->Evaluate(2.0f), 1.0f);  // held past the last key
    EXPECT_EQ(Resources::Load<CurveAsset>("Ease"), curve);  // shared
    Resources::SetRoot(QF_ASSETS_DIR);
    Resources::Clear();
}

TEST(CurveAssets, BrokenCurveFilesLoadNothingAndNameTheFault) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    } cases[] = {
        {"Empty", R"({"keys": []})", "needs at least one key"},
        {"Backwards", R"({"keys": [{"time": 0.5, "value": 0}, {"time": 0.2, "value": 1}]})", "time order"},
        {"NotACurve", R"([1, 2, 3])", "not a JSON object"},
        {"BadKey", R"({"keys": [{"time": "soon", "value": 0}]})", "time"},
    };
    test::TempDir dir;
    for (const Case& c : cases) dir.Write(std::string("curves/") + c.name + ".json", c.text);
    Resources::SetRoot(dir.path());
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Resources::Load(typeid(CurveAsset), c.name, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(std::string(c.name) + ".json"), std::string::npos) << c.name << ": " << error;
    }
    Resources::SetRoot(QF_ASSETS_DIR);
    Resources::Clear();
}

}  // namespace
}  // namespace qf
