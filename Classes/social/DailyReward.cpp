/*
 * Runs the daily login reward through one panel held in a static slot. Building it asks the server
 * for the state, and until loginRewardResult fills the counters no box can be opened. A box tap
 * goes through showReward, which fetches the prize list if there is none yet, to open, which uses
 * up a draw, shows the prize and books it. Two counters steer the rest: getbrand holds the draws
 * left, and tollnum is nonzero while the day's coins wait. Only when both are zero does closing
 * also remove the hub's entry.
 */
#include "Classes/social/DailyReward.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/SystemLayer.h"
#include "Classes/core/util.h"
#include "Classes/social/GiftLooks.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/numeric.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include "Cmd.CS.pb.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr const char *GetButton = "button_get";
constexpr const char *Collected = "ui/Email/pic_yilingqu.png";
// These two are amounts of currency. Any other type is treated as a material, whose number is an
// item id.
constexpr int32_t PremiumPrize = 1;
constexpr int32_t CoinPrize = 2;
constexpr float PrizeScale = 2;
constexpr float PrizeFontSize = 20;

// The one panel, while it exists.
eng::RefPtr<DailyReward> &Kept()
{
	static eng::RefPtr<DailyReward> kept;
	return kept;
}

std::string BoxName(int k)
{
	return "pack" + util::toString(k);
}

} // namespace

DailyReward *DailyReward::getRewardpanel()
{
	if(!Kept())
		Kept() = eng::Node::make<DailyReward>();
	return Kept().get();
}

DailyReward *DailyReward::Existing()
{
	return Kept().get();
}

void DailyReward::Drop()
{
	// Taken out of the slot first, so that cleanup no longer finds this panel there; the local
	// reference keeps it alive until the call is done.
	eng::RefPtr<DailyReward> dropped = std::move(Kept());
	// Off screen, a flip paused mid-way would keep nothing alive, but stops now.
	if(dropped && !dropped->getParent())
		dropped->cleanup();
}

DailyReward::DailyReward() = default;
DailyReward::~DailyReward() = default;

bool DailyReward::init()
{
	if(!eng::Layout::init())
		return false;
	rootWidget = eng::LayoutReader::loadFromFileAs<eng::Layout>(LayoutFile);
	if(!rootWidget)
		return false;
	setSize(rootWidget->getSize());
	addChild(rootWidget);
	LayoutFill::OnTap(rootWidget, GetButton, LayoutFile, [this](eng::Widget *sender) { reqeustReceive(sender); });
	// Needs rootWidget, to which the boxes are added.
	showBox();
	closeButton = rootWidget->findByName<eng::Button>("btn_close");
	if(closeButton)
	{
		// Hidden and dead until no draw is left; the state reply or the last draw brings it back.
		closeButton->setVisible(false);
		closeButton->setTouchEnabled(false);
	}
	else
		eng::log("%s has no button \"btn_close\"", LayoutFile);
	// Until the answer arrives getbrand is 0, so a tap on a box only brings up the notice.
	reqeustLoginReward();
	return true;
}

void DailyReward::cleanup()
{
	// The base class goes first because emptying the slot below may release the last reference;
	// nothing may touch the panel after that.
	eng::Layout::cleanup();
	// Cleaned up on screen: its hub is going, and the next tap builds anew.
	if(Kept().get() == this)
		Kept().reset();
}

eng::Vec2 DailyReward::BoxPosition(int k)
{
	// Three to a row, counted from 1, left to right and then down: box 5 gives column 1 and row 1,
	// hence 630, 315.
	const int column = (k - 1) % 3;
	const int row = (k - 1) / 3;
	return eng::Vec2(510.0f + 120.0f * static_cast<float>(column), 433.0f - 118.0f * static_cast<float>(row));
}

void DailyReward::showBox()
{
	for(int k = 1; k <= Boxes; ++k)
	{
		eng::RefPtr<eng::ImageView> box = eng::ImageView::create(BoxImage);
		box->setName(BoxName(k));
		// Tags start at 1, which leaves 0 free to mean that no box is waiting in awaitingBox.
		box->setTag(k);
		box->setScale(BoxScale);
		box->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
		box->setPosition(BoxPosition(k));
		box->setTouchEnabled(true);
		box->addTapListener([this](eng::Widget *sender) { showReward(sender); });
		rootWidget->addChild(box, BoxZ, k);
	}
}

void DailyReward::reqeustLoginReward()
{
	NetManager::GetInstance()->sendMsg(Common::MSG_VIEW_LOGINREWARD_REQ,
		std::make_unique<Common::MsgViewLoginRewardReq>());
}

void DailyReward::requestLottery()
{
	NetManager::GetInstance()->sendMsg(Common::MSG_GET_REWARDPACK_REQ, std::make_unique<Common::MsgGetRewardPackReq>());
}

void DailyReward::reqeustReceive(eng::Widget *)
{
	// Nothing is booked yet; receiveResult adds the coins once the server has agreed.
	NetManager::GetInstance()->sendMsg(Common::MSG_GETREWARDGLOD_REQ, std::make_unique<Common::MsgGetRewardGlodReq>());
}

void DailyReward::loginRewardResult(const Common::MsgViewLoginRewardRsp &msg)
{
	// A reply without this part leaves the counters as they were, and the texts are still redrawn
	// from them.
	if(msg.has_everyinfo())
	{
		const Common::StEveryReward &info = msg.everyinfo();
		loginDay = info.loginday();
		tollnum = info.tollnum();
		getbrand = info.getbrand();
		if(tollnum == 0)
			markCollected();
		// Nothing to draw: the player may leave at once.
		if(getbrand == 0 && closeButton)
		{
			closeButton->setVisible(true);
			closeButton->setTouchEnabled(true);
			closeButton->addTapListener([this](eng::Widget *sender) { closePanel(sender); });
		}
	}
	showDaliyInfo();
}

void DailyReward::showDaliyInfo()
{
	const PlayerCard &player = *PlayerCard::GetAttribute();
	LayoutFill::SetText(rootWidget, "login_num", util::toString(loginDay), LayoutFile);
	LayoutFill::SetText(rootWidget, "reward_num", util::toString(getbrand), LayoutFile);
	if(auto *vip = eng::findWidget<eng::TextAtlas>(rootWidget, "labelatlas_vip"))
		vip->setText(util::toString(player.viplevel));
	// Worked out in double, since a 32-bit product could wrap before the clamp. Level 30 gives
	// 40000 and VIP 3 gives 15000. These figures are only displayed; the sum booked is the one in
	// the server's reply.
	const int32_t coins = eng::clampedCast<int32_t>(static_cast<double>(player.level) * 1000 + 10000);
	const int32_t vipCoins = eng::clampedCast<int32_t>(static_cast<double>(player.viplevel) * 5000);
	LayoutFill::SetText(
		rootWidget, "label_coin", LangFormat::Lang(LangFormat::RewardPanchan, coins, vipCoins), LayoutFile);
}

void DailyReward::showReward(eng::Widget *box)
{
	if(!box)
		return;
	if(getbrand == 0)
	{
		// The box stays, and a later draw may still open it.
		LayoutFill::Notice("LOTTERY_LESS");
		return;
	}
	// Once the list is here, further draws are settled on the spot without asking the server.
	if(!packs.empty())
	{
		open(box);
		return;
	}
	// The list comes with the first draw; the box opens on its reply. A
	// second tap before then moves the draw to its box and asks again (the
	// first request may have failed); the list is taken once.
	awaitingBox = box->getTag();
	requestLottery();
}

void DailyReward::lotteryResult(const Common::MsgGetRewardPackRsp &msg)
{
	// The waiting box is left as it is, so a later complete reply can still open it.
	if(!msg.has_res())
	{
		eng::log("DailyReward: a prize list without its result; nothing changes");
		return;
	}
	// Happens after a double tap: boxes 2 and 5 tapped before any reply send two requests, the
	// first reply opens box 5, and the second finds nothing waiting.
	if(awaitingBox == 0)
	{
		eng::log("DailyReward: a prize list no box waits for; nothing changes");
		return;
	}
	// Read and cleared in one step, before the result is judged, so a refused draw leaves no box
	// waiting and the next tap asks afresh.
	const int tag = std::exchange(awaitingBox, 0);
	if(msg.res() != 0)
	{
		// The box was never taken away: the draw is not counted.
		LayoutFill::Notice("LOTTERY_LESS");
		return;
	}
	if(packs.empty())
		for(const Common::StRewardPack &entry : msg.packlist())
		{
			RewardPack pack;
			pack.type = static_cast<int32_t>(entry.type());
			pack.number = entry.number();
			if(pack.type != PremiumPrize && pack.type != CoinPrize)
			{
				// Picture and name are looked up once, here, so that showing the prize later needs
				// only the pack.
				const CailiaoItem item = CailiaoItemsConfig::GetInstance()->FindItem(pack.number);
				pack.icon = item.icon;
				pack.name = item.name;
			}
			packs.push_back(std::move(pack));
		}
	if(eng::Widget *box = rootWidget->findByName(BoxName(tag)))
		open(box);
}

void DailyReward::open(eng::Widget *box)
{
	// Checked again because the reply path arrives here without passing the test in showReward.
	if(getbrand == 0)
		return;
	// Position and tag are read before the box leaves its parent, which may free it.
	tapPos = box->getPosition();
	const int tag = box->getTag();
	openedBoxes.push_back(tag);
	box->removeFromParent();

	// Lowered first, so the new count is also the index: with three draws left the prizes taken
	// are entries 2, 1 and 0, and reaching 0 marks the last draw.
	--getbrand;
	const size_t position = getbrand;
	const bool last = getbrand == 0;
	// The draws walk down the list: the first takes the entry at draws - 1.
	if(showPrize(position, tapPos, tag, last))
		rewardTobag(position);
	LayoutFill::SetText(rootWidget, "reward_num", util::toString(getbrand), LayoutFile);
	if(last && closeButton)
	{
		closeButton->setVisible(true);
		closeButton->setTouchEnabled(true);
		closeButton->addTapListener([this](eng::Widget *sender) { closePanel(sender); });
	}
}

bool DailyReward::showPrize(size_t position, const eng::Vec2 &at, int box, bool last)
{
	std::string picture = EmptyBoxImage;
	std::string text;
	float scale = 1;
	// Guards the list access below. Past the end the defaults stand: the empty box picture with no
	// caption.
	const bool held = position < packs.size();
	if(held)
	{
		const RewardPack &pack = packs[position];
		if(pack.type == PremiumPrize || pack.type == CoinPrize)
		{
			picture = pack.type == PremiumPrize ? "ui/main/pic_gold.png" : "ui/main/pic_copper.png";
			scale = PrizeScale;
			text = util::toString(pack.number);
		}
		else
		{
			// Material pictures keep scale 1; only the currency pictures above are enlarged.
			picture = "icon/cailiao/" + pack.icon + ".png";
			text = pack.name;
		}
	}
	eng::RefPtr<eng::ImageView> image = eng::ImageView::create(picture);
	image->setName("prize_" + util::toString(box));
	image->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
	image->setScale(scale);
	image->setPosition(at);
	rootWidget->addChild(image, PrizeZ);

	eng::RefPtr<eng::Text> label = eng::Text::create(text, "", PrizeFontSize);
	label->setName("prize_name_" + util::toString(box));
	label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
	label->setPosition(at.x, at.y - PrizeLabelDrop);
	rootWidget->addChild(label, PrizeLabelZ);

	// Half a second of flip and half a second of pause, so the other boxes open about one second
	// after the last draw.
	std::vector<eng::RefPtr<eng::FiniteTimeAction>> flip = {
		eng::OrbitCamera::create(FlipSeconds, 1, 0, 0, 180, 0, 0),
		eng::DelayTime::create(PauseSeconds),
	};
	// After the last draw the other boxes show theirs; found again when the
	// flip ends, so the action keeps nothing alive.
	if(last)
		flip.push_back(eng::CallFunc::create([] {
			if(DailyReward *panel = Existing())
				panel->showOtherReward();
		}));
	image->runAction(eng::Sequence::create(flip).get());
	return held;
}

void DailyReward::rewardTobag(size_t position)
{
	// The position must lie inside the list; open calls this only after showPrize has returned
	// true for it.
	const RewardPack &pack = packs[position];
	PlayerCard &player = *PlayerCard::GetAttribute();
	if(pack.type == CoinPrize)
		player.gold = util::AddCapped(player.gold, pack.number);
	else if(pack.type == PremiumPrize)
		player.money = util::AddCapped(player.money, pack.number);
	else
		// Raises a stack the player holds; a new one comes with the next list from the server.
		BagLogic::GetInstance()->increaseMaterialByItemid(pack.number, 1);
	Hub::ShowRunningInfo();
}

void DailyReward::showOtherReward()
{
	for(int k = 1; k <= Boxes; ++k)
	{
		// Boxes the player opened already show their prize.
		if(std::find(openedBoxes.begin(), openedBoxes.end(), k) != openedBoxes.end())
			continue;
		// Only shown: these prizes were not drawn.
		showPrize(static_cast<size_t>(k - 1), BoxPosition(k), k, false);
		if(eng::Widget *box = rootWidget->findByName(BoxName(k)))
			box->removeFromParent();
		// Marks the box as done, so running this again would add no second picture.
		openedBoxes.push_back(k);
	}
}

void DailyReward::receiveResult(const Common::MsgGetRewardGlodRsp &msg)
{
	if(!msg.has_res())
	{
		eng::log("DailyReward: a coins reply without its result; nothing changes");
		return;
	}
	if(msg.res() != 0)
	{
		LayoutFill::Notice("LOTTERY_LESS");
		return;
	}
	PlayerCard &player = *PlayerCard::GetAttribute();
	player.gold = util::AddCapped(player.gold, msg.glod());
	if(tollnum != 0)
	{
		// Cleared before the closing test below, which would otherwise keep the panel open after
		// the coins are in.
		tollnum = 0;
		SystemLayer::GetInstance()->MsgBox(LangFormat::Lang(LangFormat::LoginReward, msg.glod()),
			NetManager::NoticeTitle);
		Hub::ShowRunningInfo();
		markCollected();
	}
	// With draws still left the panel stays open for them.
	if(getbrand == 0 && tollnum == 0)
		closePanel(nullptr);
}

void DailyReward::markCollected()
{
	auto *get = eng::findWidget<eng::Button>(rootWidget, GetButton);
	if(!get)
		return;
	// The same picture serves both states, and touch goes off, so the coins cannot be asked for
	// twice from here.
	get->loadTextures(Collected, Collected, "");
	get->setTouchEnabled(false);
}

void DailyReward::closePanel(eng::Widget *)
{
	// Leaving its parent must not free the panel while it still runs.
	eng::RefPtr<DailyReward> self(this);
	// Kept for the hub's next tap: its listeners and flips stay as they are.
	removeFromParentAndCleanup(false);
	// With something left, closing only hides the panel. If the draws are used up but the coins
	// are not collected, the hub's entry stays and the next tap shows this same panel.
	if(getbrand > 0 || tollnum != 0)
		return;
	closeForGood();
}

void DailyReward::closeForGood()
{
	if(Hub *hub = Hub::Running())
		hub->RemoveRewardpic();
	// Cleared even when no hub is running to drop its entry.
	PlayerCard::GetAttribute()->showreward = 0;
}
