/*
 * Drives the story that plays on the login screen after a role is created, stepping the clock to
 * chosen moments and reading picture positions, opacities and frame names there. The fixture
 * shares the screen, the story layer found among its children and the story's start time, so
 * BeginStory has to run before the helpers that read them. The tests cover the picture timeline,
 * the login request a touch sends once the prompt is up, and which handlers under the story still
 * get a touch.
 */
#include "Classes/login/OpenAnimLayer.h"

#include "Classes/login/LoadingScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/UiDriver.h"
#include "tests/login/LoginFixture.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"

#include <string>

namespace {

// Counts the touches that reach it, below the story.
class TouchProbe : public eng::Layer
{
public:
	bool init() override
	{
		if(!eng::Layer::init())
			return false;
		setTouchPriority(10);
		setTouchEnabled(true);
		return true;
	}
	bool onTouchBegan(eng::Touch *) override { return true; }
	void onTouchEnded(eng::Touch *) override { ++ended; }
	int ended = 0;
};

class OpenAnimLayerTest : public LoginFixture
{
protected:
	// The login screen as a successful role creation leaves it.
	void StartStory(uint32_t roleId)
	{
		Start();
		BeginStory(roleId);
	}

	// Kept apart from StartStory, which lets a test look at the login screen between Start and the
	// story. The ASSERT macros need a void function, so the results come back through the
	// fixture's fields.
	void BeginStory(uint32_t roleId)
	{
		screen = LoginScreen();
		ASSERT_NE(screen, nullptr);
		screen->setNewRoleId(roleId);
		screen->playOpenAnim();
		for(eng::Node *child : screen->getChildren())
			if(auto *found = dynamic_cast<OpenAnimLayer *>(child))
				story = found;
		ASSERT_NE(story, nullptr);
		// AdvanceTo subtracts the time elapsed since this moment, so its argument counts from the
		// story's start: at 0.5, a call for 0.9 advances by 0.4.
		startedAt = eng::Director::getInstance().getTimeSeconds();
	}

	// Steps to `at` seconds after the story began.
	void AdvanceTo(double at) { Advance(at - (eng::Director::getInstance().getTimeSeconds() - startedAt)); }

	void TouchStory()
	{
		eng::UiDriver::tapAt(eng::Vec2(480, 320));
		Exchange();
	}

	// Gives "<removed>" when the layer has no sprite at the place, and an empty name for a sprite
	// that has not been given its picture yet.
	std::string FrameOf(int place) const
	{
		eng::Sprite *sprite = story->getPicture(place);
		return sprite ? sprite->getDisplayFrameName() : "<removed>";
	}

	LoadingScene *screen = nullptr;
	OpenAnimLayer *story = nullptr;
	double startedAt = 0;
};

} // namespace

TEST_F(OpenAnimLayerTest, PicturesEnterScenesOnTheirTimeline)
{
	StartStory(1);
	EXPECT_EQ(FrameOf(1), "opAnim_01.png");
	EXPECT_EQ(FrameOf(3), "") << "a place gets its picture when its scene starts";
	EXPECT_EQ(story->getPicture(1)->getPosition(), eng::Vec2(480 - 960, 320)) << "off the left edge";
	EXPECT_EQ(story->getPicture(2)->getPosition(), eng::Vec2(480 + 960, 320)) << "off the right edge";

	struct Step
	{
		double at;
		int place;
		float x;
		int opacity;
		const char *why;
	};
	// Times must ascend, because AdvanceTo passes the difference to Advance. An opacity of -1
	// marks a fade in progress, where the check is just that the value is below 255.
	const Step steps[] = {
		{0.5, 1, 480, 255, "the first slide has settled"},
		{0.9, 2, 480 + 960, 255, "the second waits for its delay"},
		{1.5, 2, 480, 255, "and settles after its half second"},
		{3.02, 3, 480, -1, "scene two starts its first fade"},
		{3.5, 3, 480, 255, "faded in"},
		{5.0, 6, 480, -1, "picture six is still fading"},
		{5.6, 6, 480, 255, "picture six has fully faded in"},
		{5.95, 7, 480 + 960, 255, "picture seven waits three seconds"},
		{6.5, 7, 480, 255, "and is in place before scene three"},
		{8.45, 8, 480, 0, "scene three shows its pictures at once, after a wait"},
		{8.5, 8, 480, 255, "picture eight"},
		{9.95, 11, 480, 0, "picture eleven not yet"},
		{10.0, 11, 480, 255, "picture eleven"},
	};
	for(const Step &s : steps)
	{
		SCOPED_TRACE(s.why);
		AdvanceTo(s.at);
		eng::Sprite *sprite = story->getPicture(s.place);
		ASSERT_NE(sprite, nullptr);
		EXPECT_NEAR(sprite->getPositionX(), s.x, 0.01);
		if(s.opacity >= 0)
			EXPECT_EQ(sprite->getOpacity(), s.opacity);
		else
			EXPECT_LT(sprite->getOpacity(), 255);
	}
	for(int place = 1; place <= 7; ++place)
		EXPECT_EQ(story->getPicture(place), nullptr) << place;
	EXPECT_FALSE(story->isPromptShown());
	AdvanceTo(OpenAnimLayer::PromptAt);
	EXPECT_TRUE(story->isPromptShown());
	EXPECT_EQ(FrameOf(11), "opAnim_11.png") << "the last scene stays under the prompt";
}

TEST_F(OpenAnimLayerTest, EveryTouchAfterThePromptSignsTheNewRoleIn)
{
	StartStory(321);
	AdvanceTo(11.9);
	TouchStory();
	EXPECT_TRUE(Sent().empty()) << "nothing before the prompt";

	AdvanceTo(OpenAnimLayer::PromptAt);
	// The refusal is set up before the touch, because TouchStory runs the exchange itself.
	Common::MsgUserLoginRsp refused;
	refused.set_retcode(1);
	Answer(Common::MSG_USER_LOGIN_REQ, Common::MSG_USER_LOGIN_RSP, refused);
	TouchStory();
	ASSERT_EQ(Sent(), (std::vector<int>{Common::MSG_USER_LOGIN_REQ}));
	auto first = server().findLast(Common::MSG_USER_LOGIN_REQ);
	ASSERT_TRUE(first && first->as<Common::MsgUserLoginReq>());
	EXPECT_EQ(first->as<Common::MsgUserLoginReq>()->roleid(), 321u);
	EXPECT_FALSE(first->as<Common::MsgUserLoginReq>()->has_uin());

	// Refused: the prompt stays and the next touch asks again.
	WaitOutNotice();
	Answer(Common::MSG_USER_LOGIN_REQ, Common::MSG_USER_LOGIN_RSP, refused);
	TouchStory();
	// Sent() still holds the first request, so two entries mean that this touch added one.
	EXPECT_EQ(Sent(), (std::vector<int>{Common::MSG_USER_LOGIN_REQ, Common::MSG_USER_LOGIN_REQ}));
	EXPECT_TRUE(story->isPromptShown());
}

TEST_F(OpenAnimLayerTest, TouchesGoOnToHandlersBelowButNotToTheCoveredControls)
{
	Start();
	eng::RefPtr<TouchProbe> probe = eng::Node::make<TouchProbe>();
	eng::Director::getInstance().getRunningScene()->addChild(probe.get());
	Advance(1.7);
	eng::Widget *start = eng::UiDriver::findVisible("btn_start");
	ASSERT_NE(start, nullptr);
	// Read before the story begins, so that the tap below lands exactly where the covered button
	// is.
	const eng::Vec2 startCentre = start->getWorldCenter();
	BeginStory(5);

	eng::UiDriver::tapAt(startCentre);
	Exchange();
	EXPECT_EQ(probe->ended, 1) << "the story does not swallow";
	EXPECT_TRUE(Sent().empty()) << "the start button under the story stays quiet";
}
