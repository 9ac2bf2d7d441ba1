/*
 * Checks how a back key press is handed to registered delegates: newest first, with removals
 * during the walk respected and destroyed delegates dropped. The listeners write their names to a
 * shared list, which makes the order of calls visible.
 */
#include "engine/input/KeypadDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class BackListener : public eng::KeypadDelegate
{
public:
	BackListener(std::string name, std::vector<std::string> &calls) : name(std::move(name)), calls(calls) {}
	void onKeyBack() override
	{
		calls.push_back(name);
		if(onBack)
			onBack();
	}

	std::string name;
	// Held by reference, so the list has to outlive the listener.
	std::vector<std::string> &calls;
	std::function<void()> onBack;
};

TEST(KeypadDispatcher, BackReachesEveryRegisteredDelegateNewestFirst)
{
	std::vector<std::string> calls;
	eng::KeypadDispatcher keypad;
	// With no delegate registered, the result says that nobody was called.
	EXPECT_FALSE(keypad.dispatchBack());

	BackListener hub("hub", calls), panel("panel", calls), gone("gone", calls);
	keypad.addDelegate(&hub);
	// Placed between the other two, so the walk would reach it right after panel; that is where
	// panel's handler has to have removed it.
	keypad.addDelegate(&gone);
	keypad.addDelegate(&panel);
	// A handler removing a later delegate keeps it from being called.
	panel.onBack = [&] { keypad.removeDelegate(&gone); };
	EXPECT_TRUE(keypad.dispatchBack());
	EXPECT_EQ(calls, (std::vector<std::string>{"panel", "hub"}));

	calls.clear();
	keypad.removeDelegate(&panel);
	EXPECT_TRUE(keypad.dispatchBack());
	EXPECT_EQ(calls, (std::vector<std::string>{"hub"}));
}

TEST(KeypadDispatcher, DestroyedDelegateLeaves)
{
	std::vector<std::string> calls;
	eng::KeypadDispatcher keypad;
	{
		BackListener shortLived("short", calls);
		keypad.addDelegate(&shortLived);
		EXPECT_EQ(keypad.getDelegateCount(), 1u);
	}
	// Nobody called removeDelegate: the destructor alone took the listener out, so no dangling
	// pointer is left.
	EXPECT_EQ(keypad.getDelegateCount(), 0u);
	EXPECT_FALSE(keypad.dispatchBack());
	EXPECT_TRUE(calls.empty());
}

} // namespace
