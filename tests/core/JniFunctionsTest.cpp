/*
 * Drives the calls between the game and its Java side through an AppBridge whose static methods
 * are lambdas. ShowSysDialog queues a target with its callback once the platform has shown the
 * dialog; OnPositive and OnNegative take the newest entry and pass it 2 or 1. Answers posted
 * through the bridge wait for the Director's next step, so those tests call
 * RegisterDialogCallbacks and run a scene first. Listeners write answers and destruction into one
 * heard list, which makes their order checkable.
 */
#include "Classes/core/JniFunctions.h"

#include "Classes/core/CoreState.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/AppBridge.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// A dialog's owner: records its answers and its destruction.
class Listener : public eng::Ref
{
public:
	Listener(std::vector<std::string> &heard, const std::string &name) : heard(heard), name(name) {}
	// Writes through a reference, so the list must outlive every listener.
	~Listener() override { heard.push_back(name + " freed"); }
	void onAnswer(int answer) { heard.push_back(name + " " + std::to_string(answer)); }

private:
	std::vector<std::string> &heard;
	std::string name;
};

// An owner whose answer lets go of the last outside reference to it, as a
// panel that closes on the dialog's button does, and then goes on working.
class ClosingListener : public Listener
{
public:
	using Listener::Listener;
	void onAnswerAndClose(int answer)
	{
		// Drops the outside reference before the members are used again. The next line works only
		// if whoever delivers the answer holds its own reference until this method returns.
		holder->reset();
		onAnswer(answer);
	}

	// Points at the test's own RefPtr and must be set before an answer arrives.
	eng::RefPtr<ClosingListener> *holder = nullptr;
};

// The cast turns a derived class's member into the general callback type, so it may only be called
// on a target that really is of that class.
const DialogCallback OnAnswer = static_cast<DialogCallback>(&Listener::onAnswer);
const DialogCallback OnAnswerAndClose = static_cast<DialogCallback>(&ClosingListener::onAnswerAndClose);
// Four strings in, nothing out. Registering and unregistering must use the same signature to mean
// the same method.
const char *const DialogSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

class JniFunctionsTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The bridge, the Director and the core state are shared by the whole process, so they are
		// cleared on both sides of a test.
		eng::AppBridge::getInstance().reset();
		eng::Director::getInstance().reset();
		CoreState::Reset();
	}
	void TearDown() override
	{
		CoreState::Reset();
		eng::AppBridge::getInstance().reset();
		eng::Director::getInstance().reset();
	}

	void OfferDialog()
	{
		eng::AppBridge::getInstance().registerStaticMethod(JavaBridgeClass, "ShowSysDialog", DialogSignature,
			[this](const eng::AppBridge::Args &args) {
				shownTitles.push_back(args.at(0));
				return eng::AppBridge::Value();
			});
	}

	eng::RefPtr<Listener> MakeListener(const std::string &name)
	{
		// adopt takes over the reference the new object starts with, so the count is 1 until a
		// dialog adds its own.
		return eng::RefPtr<Listener>::adopt(new Listener(heard, name));
	}

	std::vector<std::string> heard;
	std::vector<std::string> shownTitles;
};

} // namespace

TEST_F(JniFunctionsTest, PlatformValuesFallBackWhenTheMethodIsMissing)
{
	EXPECT_EQ(GetCMSDKLoginName(), "");
	EXPECT_TRUE(IsSoundEnable());
	AskExitGame();
	// A call to a method nobody registered is not counted.
	EXPECT_EQ(eng::AppBridge::getInstance().countCalls("GameExit"), 0);

	eng::AppBridge &bridge = eng::AppBridge::getInstance();
	bridge.registerStaticMethod(JavaBridgeClass, "GetUserName", "()Ljava/lang/String;",
		[](const eng::AppBridge::Args &) { return eng::AppBridge::Value(std::string("player7")); });
	// Answers false because the fallback is true; otherwise the two could not be told apart.
	bridge.registerStaticMethod(JavaBridgeClass, "GetMusicEnable", "()Z",
		[](const eng::AppBridge::Args &) { return eng::AppBridge::Value(false); });
	bridge.registerStaticMethod(JavaBridgeClass, "GameExit", "()V",
		[](const eng::AppBridge::Args &) { return eng::AppBridge::Value(); });
	bridge.registerStaticMethod(JavaBridgeClass, "ShortText", "(Ljava/lang/String;)V",
		[](const eng::AppBridge::Args &) { return eng::AppBridge::Value(); });
	EXPECT_EQ(GetCMSDKLoginName(), "player7");
	EXPECT_FALSE(IsSoundEnable());
	AskExitGame();
	ShortText("hello");
	EXPECT_EQ(bridge.countCalls("GameExit"), 1);
	ASSERT_EQ(bridge.countCalls("ShortText"), 1);
	EXPECT_EQ(bridge.getCalls().back().args, (eng::AppBridge::Args{"hello"}));
}

TEST_F(JniFunctionsTest, AnswersGoToTheLastDialogShownFirst)
{
	OfferDialog();
	auto first = MakeListener("first");
	auto second = MakeListener("second");
	OnPositive(); // nothing is waiting: nothing happens
	ShowSysDialog("one", "m", "yes", "no", first, OnAnswer);
	ShowSysDialog("two", "m", "yes", "no", second, OnAnswer);
	EXPECT_EQ(shownTitles, (std::vector<std::string>{"one", "two"}));
	EXPECT_EQ(first->getReferenceCount(), 2) << "a waiting dialog holds its target";

	// The newest dialog, "second", gets 2, then "first" gets 1. The third answer finds nothing
	// waiting and is ignored.
	OnPositive();
	OnNegative();
	OnNegative();

	EXPECT_EQ(heard, (std::vector<std::string>{"second 2", "first 1"}));
	EXPECT_EQ(first->getReferenceCount(), 1);
	EXPECT_EQ(GetContent(), nullptr);
}

TEST_F(JniFunctionsTest, TargetReleasedByEveryoneElseIsFreedWithoutItsAnswer)
{
	OfferDialog();
	auto listener = MakeListener("gone");
	ShowSysDialog("t", "m", "yes", "no", listener, OnAnswer);
	// Leaves the dialog as the only holder. Its answer is then dropped and the target freed, so
	// "gone 2" is never heard.
	listener.reset();
	EXPECT_TRUE(heard.empty()) << "the waiting dialog still holds it";

	OnPositive();
	EXPECT_EQ(heard, (std::vector<std::string>{"gone freed"}));
	EXPECT_TRUE(g_lstContents.empty());
}

TEST_F(JniFunctionsTest, DialogThatCouldNotBeShownWaitsForNoAnswer)
{
	auto shown = MakeListener("shown");
	auto lost = MakeListener("lost");
	OfferDialog();
	ShowSysDialog("t", "m", "yes", "no", shown, OnAnswer);
	// From here on showing fails. Had "lost" been queued anyway, it would be the newest entry and
	// take the answer meant for "shown".
	eng::AppBridge::getInstance().unregisterStaticMethod(JavaBridgeClass, "ShowSysDialog", DialogSignature);
	ShowSysDialog("t", "m", "yes", "no", lost, OnAnswer);
	// A null target queues nothing either.
	ShowSysDialog("t", "m", "yes", "no", nullptr, OnAnswer);

	OnPositive();
	EXPECT_EQ(heard, (std::vector<std::string>{"shown 2"})) << "the answer belongs to the dialog on screen";
	EXPECT_EQ(lost->getReferenceCount(), 1);
}

TEST_F(JniFunctionsTest, PlatformAnswersFromAnotherThreadRunOnTheMainThread)
{
	OfferDialog();
	RegisterDialogCallbacks();
	auto listener = MakeListener("main");
	ShowSysDialog("t", "m", "yes", "no", listener, OnAnswer);
	eng::Director::getInstance().runWithScene(eng::Scene::create());

	std::thread platform([] { eng::AppBridge::getInstance().postNativeCallback("OnNegative"); });
	// Joined first, so the callback has certainly been posted and nothing else touches the list
	// while it is checked.
	platform.join();
	EXPECT_TRUE(heard.empty()) << "nothing runs outside a frame step";
	eng::Director::getInstance().step();
	EXPECT_EQ(heard, (std::vector<std::string>{"main 1"}));
}

TEST_F(JniFunctionsTest, OwnerThatLetsGoOfItselfInItsAnswerLivesUntilTheAnswerReturns)
{
	struct Case { const char *callback; const char *heard; };
	const Case cases[] = {{"OnNegative", "closing 1"}, {"OnPositive", "closing 2"}};
	OfferDialog();
	RegisterDialogCallbacks();
	eng::Director::getInstance().runWithScene(eng::Scene::create());
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.callback);
		heard.clear();
		eng::RefPtr<ClosingListener> owner = eng::RefPtr<ClosingListener>::adopt(new ClosingListener(heard, "closing"));
		// The answer will reset this very variable, which is how the test sees that it ran.
		owner->holder = &owner;
		// The owner still holds its reference when the answer comes, so unlike a target kept by
		// the dialog alone it is called.
		ShowSysDialog("t", "m", "yes", "no", owner, OnAnswerAndClose);

		eng::AppBridge::getInstance().postNativeCallback(c.callback);
		eng::Director::getInstance().step();
		EXPECT_EQ(owner.get(), nullptr);
		EXPECT_EQ(heard, (std::vector<std::string>{c.heard, "closing freed"})) << "freed only once its answer is over";
		EXPECT_EQ(GetContent(), nullptr);
	}
}
