#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Common {
class MsgGetRewardGlodRsp;
class MsgGetRewardPackRsp;
class MsgViewLoginRewardRsp;
} // namespace Common

namespace eng {
class Button;
class ImageView;
} // namespace eng

// One prize of the daily lottery: 1 premium currency, 2 coins (number the
// amount), 3 a material (number its item id, with its picture and name).
struct RewardPack
{
	int32_t type = 0;
	uint32_t number = 0;
	std::string icon;
	std::string name;
};

// The daily login reward, a widget of the hub's widget layer (z 100) and
// its own network side: the login day count, the day's coins to collect and
// nine face-down boxes; each tap on a box while draws are left reveals the
// next prize of the server's list (asked for on the first tap) with a flip,
// books it into the player's state, and after the last draw the other boxes
// show what they held. When nothing is left the panel closes for good and
// the hub's entry goes.
//
// One panel for the process: closing keeps it, with its boxes and counters,
// for the hub's next tap. It goes with the hub it shows on (the next tap
// then builds a new one, which asks the server again) and at each sign-in.
// Replies reach the panel that exists; one that comes when none does
// changes nothing. Main thread only.
class DailyReward : public eng::Layout
{
public:
	static constexpr const char *LayoutFile = "dailyreward.json";
	static constexpr int Boxes = 9;
	static constexpr const char *BoxImage = "ui/common/jiangpinicon.png";
	static constexpr float BoxScale = 0.4f;
	static constexpr int BoxZ = 30;
	static constexpr int PrizeZ = 30;
	static constexpr int PrizeLabelZ = 40;
	static constexpr float PrizeLabelDrop = 38;
	static constexpr float FlipSeconds = 0.5f;
	static constexpr float PauseSeconds = 0.5f;
	// What a box with no prize in the list shows once opened.
	static constexpr const char *EmptyBoxImage = "ui/common/pic_cardbox_gray.png";

	// The panel, built (and asking for its state, 3205) on the first call.
	static DailyReward *getRewardpanel();
	// The panel when one exists; null otherwise.
	static DailyReward *Existing();
	// Forgets the panel (a sign-in, the feature's reset); a panel still on
	// screen stays there until its scene goes.
	static void Drop();

	DailyReward();
	~DailyReward() override;

	bool init() override;
	// Its hub going away takes the panel with it.
	void cleanup() override;

	// Requests.
	void reqeustLoginReward();
	void requestLottery();
	void reqeustReceive(eng::Widget *sender);
	// Replies 3206, 3208 and 3210.
	void loginRewardResult(const Common::MsgViewLoginRewardRsp &msg);
	void lotteryResult(const Common::MsgGetRewardPackRsp &msg);
	void receiveResult(const Common::MsgGetRewardGlodRsp &msg);

	// A box's tap.
	void showReward(eng::Widget *box);
	// The close button, once the draws are used up.
	void closePanel(eng::Widget *sender);

	uint32_t getLoginDay() const { return loginDay; }
	uint32_t getTollnum() const { return tollnum; }
	uint32_t getGetbrand() const { return getbrand; }
	const std::vector<int> &getOpenedBoxes() const { return openedBoxes; }
	const std::vector<RewardPack> &getPacks() const { return packs; }
	eng::Layout *getRootWidget() const { return rootWidget; }
	eng::Button *getCloseButton() const { return closeButton; }
	// Where box `k` (1 to 9) stands.
	static eng::Vec2 BoxPosition(int k);

private:
	void showBox();
	void showDaliyInfo();
	// Opens `box`: the next prize at its place, booked.
	void open(eng::Widget *box);
	// The prize at `position` of the list shown at `at` for box `box` (its
	// picture "prize_<box>", its caption "prize_name_<box>"), flipping, and
	// after the last draw going on to the other boxes; false when the list
	// has no such entry (an empty box shows, and nothing is booked).
	bool showPrize(size_t position, const eng::Vec2 &at, int box, bool last);
	void rewardTobag(size_t position);
	void showOtherReward();
	void markCollected();
	// Closing for good: the hub's entry goes.
	void closeForGood();

	eng::RefPtr<eng::Layout> rootWidget;
	eng::RefPtr<eng::Button> closeButton;
	uint32_t loginDay = 0;
	uint32_t tollnum = 0;
	uint32_t getbrand = 0;
	eng::Vec2 tapPos;
	std::vector<int> openedBoxes;
	std::vector<RewardPack> packs;
	// The box whose tap waits for the prize list; 0 when none does.
	int awaitingBox = 0;
};
