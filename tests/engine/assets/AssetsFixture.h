/*
 * A gtest fixture that clears the static scene, resource, time and event state around each test
 * and points Resources at a temporary folder.
 */
#pragma once
// A fresh assets folder and scene state for each test.
#include "TestComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

namespace qf::test {

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Reset();
        Resources::SetRoot(assets.path());
        Resources::Clear();
        Time::Reset();
        Events().clear();
        // Read after the resets, so what they release is not in the baseline.
        liveAtStart = HandleTable::LiveCount();
    }
    void TearDown() override {
        SceneManager::Reset();
        Resources::Clear();
        // Later tests must not look in this test's folder.
        Resources::SetRoot(QF_ASSETS_DIR);
    }

    TempDir assets;
    LogCapture log;
    size_t liveAtStart = 0;
};

}  // namespace qf::test
