#pragma once

#include "Classes/core/CommonLayer.h"
#include "Classes/core/CoreState.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/SystemLayer.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/support/PendingWork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A clean client for overlay and panel tests: a fresh Director with a running
// hub-like scene (a widget layer with one button), the shipped resources and
// language file, and the game state reset before and after through the one
// reset hook (resetGame), which the feature worlds widen to what they plug
// in; a test that leaves a request or a waiting indicator pending fails.
class OverlayFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		savedRoots = eng::FileUtils::getInstance().getSearchRoots();
		eng::FileUtils::getInstance().setSearchRoots({std::string(SOURCE_ROOT) + "/resources"});
		resetGame();
		director().reset();
		ASSERT_TRUE(LanguageConfig::GetInstance()->init("zh-cn"));
		scene = runScene();
	}

	void TearDown() override
	{
		// Before the reset, which would forget what is pending.
		PendingWork::ExpectNone();
		resetGame();
		director().reset();
		scene = nullptr;
		eng::FileUtils::getInstance().setSearchRoots(savedRoots);
	}

	// The state no test starts or ends with: the core's game state here; a
	// world with more of the game plugged in drops that too.
	virtual void resetGame() { CoreState::Reset(); }

	eng::Director &director() { return eng::Director::getInstance(); }
	void stepSeconds(double seconds) { director().advance(seconds); }

	// A scene with a widget layer holding "btn_hub", which counts its taps.
	// Runs at once when nothing runs, else replaces the running scene at the
	// next step.
	eng::Scene *runScene()
	{
		eng::RefPtr<eng::Scene> next = eng::Scene::create();
		eng::RefPtr<eng::WidgetLayer> widgets = eng::WidgetLayer::create();
		eng::RefPtr<eng::Button> button = eng::Button::create();
		button->setName("btn_hub");
		button->setTouchEnabled(true);
		button->setSize(eng::Size(100, 60));
		button->setPosition(100, 100);
		button->addTapListener([this](eng::Widget *) { ++hubTaps; });
		widgets->addWidget(button);
		next->addChild(widgets);
		director().runWithScene(next);
		return next;
	}

	eng::Scene *scene = nullptr;
	int hubTaps = 0;
	eng::LogCapture log;

private:
	std::vector<std::string> savedRoots;
};
