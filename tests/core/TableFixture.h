#pragma once

#include "Classes/core/CoreState.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Points the file utilities at one fixture folder under tests/core/fixtures
// (each holds a "config" folder), captures the log and resets the core's
// game state, every table with it, before and after each test.
class TableFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		savedRoots = eng::FileUtils::getInstance().getSearchRoots();
		CoreState::Reset();
	}

	void TearDown() override
	{
		CoreState::Reset();
		eng::FileUtils::getInstance().setSearchRoots(savedRoots);
	}

	static std::string FixtureRoot(const std::string &name)
	{
		return std::string(SOURCE_ROOT) + "/tests/core/fixtures/" + name;
	}

	void UseFixture(const std::string &name) { eng::FileUtils::getInstance().setSearchRoots({FixtureRoot(name)}); }

	eng::LogCapture log;

private:
	std::vector<std::string> savedRoots;
};
