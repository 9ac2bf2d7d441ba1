/*
 * Draws the arena screen from the state held in XianZhanLogic and turns taps into requests to it.
 * Opening the panel loads the layout and the row template, binds the buttons and fills the
 * player's figures and the ladder; later replies call the same update methods again. The reward
 * tab is built on demand and emptied when the player goes back to the ladder. Buttons carry their
 * data in tags and user text, which the handlers read back, so a widget must be tagged before its
 * tap can mean anything.
 */
#include "Classes/social/XianZhan.h"

#include "Classes/core/CardLooks.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/ResPaths.h"
#include "Classes/core/XianZhanConfig.h"
#include "Classes/core/util.h"
#include "Classes/social/WidgetFill.h"
#include "Classes/social/XianZhanLogic.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

namespace {

using LayoutFill::SetText;
using LayoutFill::SetImage;

constexpr int HighlightZ = 2;
constexpr int DescriptionZ = 4;
constexpr float BuyTextSize = 26;

void Textures(eng::Button &button, const char *normal, const char *pressed)
{
	button.loadTextureNormal(normal);
	button.loadTexturePressed(pressed);
}

} // namespace

XianZhan::XianZhan() = default;
XianZhan::~XianZhan() = default;

bool XianZhan::initWithTag(int tag)
{
	if(!CommonLayer::initWithTag(tag))
		return false;
	root = LayoutFill::Load(guiLayer, LayoutFile);
	if(!root)
		return true;
	// Loaded before updateRankInfo runs below, which clones it for each opponent and gives up
	// without it.
	rowTemplate = eng::LayoutReader::loadFromFile(RowFile);
	arenaTab = eng::findWidget<eng::Widget>(root, "jingji_panel");
	rewardTab = eng::findWidget<eng::ScrollView>(root, "reward_panel");

	// Attaches the handler if the widget exists and returns the widget, or null, so that the
	// caller can go on to tag it.
	auto bind = [](eng::Widget *from, const char *name, std::function<void(eng::Widget *)> handler) {
		if(eng::Widget *widget = eng::findWidget<eng::Widget>(from, name))
			widget->addTapListener(std::move(handler));
		return eng::findWidget<eng::Widget>(from, name);
	};
	bind(root, "btn_close", [this](eng::Widget *sender) { ClosePanel(sender); });
	bind(root, "btn_jingji", [this](eng::Widget *sender) { OnClickJingji(sender); });
	bind(root, "btn_jiangli", [this](eng::Widget *sender) { OnClickReward(sender); });
	// requestLogicRefresh serves two buttons and tells them apart by tag alone, so this one has to
	// be marked as a plain refresh.
	if(eng::Widget *refresh = bind(arenaTab, "btn_update", [this](eng::Widget *sender) { requestLogicRefresh(sender); }))
		refresh->setTag(XianZhanLogic::Refresh);
	bind(arenaTab, "btn_add", [this](eng::Widget *sender) { Buyconfirm(sender); });

	updatePlayerInfo();
	updateRankInfo();
	updateMoney();
	NewPlayer::ShowOnRunningScene();
	// Only the mark is drawn here; which of the two tabs is visible at first is left to the
	// layout.
	TabBrightByName(eng::findWidget<eng::Widget>(root, "btn_jingji"), ResPaths::XianZhanTabJingjiSelected);
	return true;
}

std::string XianZhan::ScoreRuleText(uint32_t rank)
{
	const std::optional<int32_t> score = XianZhanConfig::GetInstance()->DailyScore(rank);
	return score ? LangFormat::Lang(LangFormat::ScoreRule, *score) : std::string();
}

void XianZhan::updatePlayerInfo()
{
	const XianZhanLogic &logic = *XianZhanLogic::GetInstance();
	// challengeLogic tests this copy, so the limit it applies is the one shown by the last update.
	challengesLeft = logic.challengesLeft;
	SetText(root, "label_score", util::toString(logic.score));
	SetText(root, "label_paiming", util::toString(logic.rank));
	SetText(root, "label_num", util::toString(logic.challengesLeft));
	// A rank no rule holds leaves the line as it was.
	const std::string rule = ScoreRuleText(logic.rank);
	if(!rule.empty())
		SetText(root, "label_score_rule", rule);
}

void XianZhan::updateMoney()
{
	LayoutFill::ShowBalances(root, nullptr);
}

void XianZhan::updateRankInfo()
{
	// The list is copied, so the rows are built from a snapshot of the logic's list.
	const std::vector<ArenaItem> list = XianZhanLogic::GetInstance()->arenaList;
	const uint32_t ownRank = XianZhanLogic::GetInstance()->rank;
	const uint32_t ownRole = PlayerCard::GetAttribute()->playerid;
	auto *scroll = eng::findWidget<eng::ScrollView>(arenaTab, "scroll_panel");
	// Returns before anything is removed: an empty list leaves the rows already on screen.
	if(list.empty() || !scroll || !rowTemplate)
		return;
	// The rows of an earlier list go: a role may have left the shown ranks.
	scroll->removeAllChildren();
	// The rows lie side by side, so the width grows with the list: five opponents need 190 * 5 =
	// 950 by 350, with the last one starting at x 760.
	scroll->setInnerContainerSize(eng::Size(RowStep * static_cast<float>(list.size()), RowListHeight));
	for(size_t i = 0; i < list.size(); ++i)
	{
		const ArenaItem &item = list[i];
		eng::RefPtr<eng::Widget> row = rowTemplate->clone();
		if(!row)
			continue;
		row->setName("parter_" + util::toString(item.roleid));
		row->setPosition(RowStep * static_cast<float>(i), 0);
		scroll->addChild(row);
		SetText(row, "label_paiming", util::toString(item.rank));
		SetText(row, "label_level", util::toString(item.level));
		SetText(row, "label_name", item.name);
		SetText(row, "label_power", item.desc);
		SetImage(row, "img_pro", CardLooks::GetIconPath(item.race));
		SetImage(row, "img_information", XianZhanLogic::getCardbgPath(item.quality));
		if(auto *portrait = eng::findWidget<eng::ImageView>(row, "icon_hero"))
		{
			portrait->loadTexture(ResPaths::CardBigHeadFolder + item.icon + ".png");
			// The portrait's tag is a role id, read by requestLogicLook. On the challenge buttons
			// below the tag is a rank instead.
			portrait->setTag(static_cast<int>(item.roleid));
			portrait->setTouchEnabled(true);
			portrait->addTapListener([this](eng::Widget *sender) { requestLogicLook(sender); });
		}

		// Each button carries the role and the rank it challenges, not a place
		// in a list that a later reply may replace.
		auto *challenge = eng::findWidget<eng::Widget>(row, "btn_tiaozhan");
		auto *revenge = eng::findWidget<eng::Widget>(row, "btn_revenge");
		for(eng::Widget *button : {challenge, revenge})
			if(button)
			{
				// Two numbers are needed and a widget has one tag, so the role travels as text and
				// the rank as the tag; challengeLogic reads both back.
				button->setUserText(util::toString(item.roleid));
				button->setTag(static_cast<int>(item.rank));
				button->addTapListener([this](eng::Widget *sender) { challengeLogic(sender); });
			}
		// The swap is made only when the row has both buttons; otherwise neither is changed here.
		// The check that follows must stay after it, or a revenge button would be offered again on
		// a row that may not be challenged.
		if(item.isbck == 1 && challenge && revenge)
		{
			LayoutFill::Offer(challenge, false);
			LayoutFill::Offer(revenge, true);
		}
		// Neither the player nor anyone below can be challenged.
		if(item.roleid == ownRole || ownRank < item.rank)
			for(eng::Widget *button : {challenge, revenge})
				if(button)
					LayoutFill::Offer(button, false);
	}
}

void XianZhan::TabBrightByName(eng::Widget *tab, const std::string &path)
{
	// The old mark is held in tabHighlight, which MarkTab replaces, so one mark is shown at a
	// time.
	WidgetFill::MarkTab(root, tab, path, tabHighlight, HighlightZ);
}

void XianZhan::OnClickJingji(eng::Widget *sender)
{
	TabBrightByName(sender, ResPaths::XianZhanTabJingjiSelected);
	ShowJingjiPanel();
}

void XianZhan::ShowJingjiPanel()
{
	if(arenaTab)
	{
		arenaTab->setVisible(true);
		arenaTab->setZOrder(ShownTabZ);
	}
	if(rewardTab)
	{
		// The widgets go but the logic keeps its rewardRows, so coming back to the tab rebuilds
		// them without a new request.
		rewardTab->setVisible(false);
		rewardTab->removeAllChildren();
	}
}

void XianZhan::OnClickReward(eng::Widget *sender)
{
	// The mark moves at once, but the tabs themselves change over only in ShowRewardPanel. With no
	// rows listed yet, the ladder stays visible until a reply calls it.
	TabBrightByName(sender, ResPaths::XianZhanTabJiangliSelected);
	// The rewards are kept once listed.
	if(!XianZhanLogic::GetInstance()->rewardRows.empty())
		ShowRewardPanel();
	else
		XianZhanLogic::GetInstance()->requestReward();
}

void XianZhan::ShowRewardPanel()
{
	if(!rewardTab)
		return;
	// Also called while the tab is already open, so the earlier rows are dropped first to avoid
	// doubling them.
	rewardTab->removeAllChildren();
	rewardTab->setVisible(true);
	rewardTab->setZOrder(ShownTabZ);
	if(arenaTab)
		arenaTab->setVisible(false);

	const XianZhanLogic &logic = *XianZhanLogic::GetInstance();
	const std::vector<Reward> &rows = logic.rewardRows;
	// Four rewards give 232 * 4 = 928 by 470.
	rewardTab->setInnerContainerSize(eng::Size(RewardStep * static_cast<float>(rows.size()), RewardListHeight));
	// Loaded the first time the tab is shown and then kept for later rebuilds. If loading fails,
	// the tab is left open and empty, and the next showing tries again.
	if(!rewardTemplate)
		rewardTemplate = eng::LayoutReader::loadFromFile(RewardFile);
	if(!rewardTemplate)
		return;
	for(size_t i = 0; i < rows.size(); ++i)
	{
		const Reward &reward = rows[i];
		eng::RefPtr<eng::Widget> row = rewardTemplate->clone();
		if(!row)
			continue;
		row->setTag(reward.id);
		row->setName("item_" + util::toString(reward.id));
		row->setPosition(RewardStep * static_cast<float>(i), 0);
		SetImage(row, "item_frame", "ui/common/pic_cardbox_red.png");
		SetText(row, "label_cailiao_name", reward.title);
		SetText(row, "label_num", util::toString(reward.count));
		eng::RefPtr<eng::Text> description = eng::Text::create(reward.des, "微软雅黑", 20);
		description->setSize(eng::Size(165, 220));
		// A fixed text area makes a long description wrap inside the box instead of running on in
		// one line.
		description->setTextAreaSize(eng::Size(165, 220));
		description->setPosition(115, 100);
		description->setTextHorizontalAlignment(eng::TextHAlignment::left);
		description->setTextVerticalAlignment(eng::TextVAlignment::top);
		description->setColor(eng::Color3B(0, 0, 0));
		row->addChild(description, DescriptionZ);
		SetImage(row, "icon_item", ResPaths::CailiaoIconFolder + reward.icon + ".png");

		if(auto *use = eng::findWidget<eng::Button>(row, "btn_use"))
		{
			// A rank reward has four steps to settle: no state entry removes the button, state 1
			// shows it as received and untouchable, and any other state offers the claim. An item
			// to exchange skips the state and always gets its button. The missing entry must be
			// ruled out first, since the next branch dereferences the iterator.
			auto state = logic.rewardStates.find(reward.id);
			const bool rankReward = XianZhanLogic::ReceiveKindOf(reward) == XianZhanLogic::ClaimReward;
			if(rankReward && state == logic.rewardStates.end())
				use->removeFromParent();
			else if(rankReward && state->second.state == 1)
			{
				Textures(*use, "ui/Email/pic_yilingqu.png", "ui/Email/pic_yilingqu.png");
				use->setTouchEnabled(false);
			}
			else
			{
				// confirmReceive finds the reward by this id.
				use->setTag(reward.id);
				if(rankReward)
					Textures(*use, "ui/xianzhan/btn_lingqu_nomal.png", "ui/xianzhan/btn_lingqu_selected.png");
				else
					Textures(*use, "ui/xianzhan/duihuan1.png", "ui/xianzhan/duihuan2.png");
				use->addTapListener([this](eng::Widget *sender) { confirmReceive(sender); });
			}
		}
		rewardTab->addChild(row);
	}
}

void XianZhan::confirmReceive(eng::Widget *sender)
{
	// The kind is the row's own: a rank reward is claimed, anything else exchanged.
	XianZhanLogic &logic = *XianZhanLogic::GetInstance();
	// Looked up again at the tap, because the rows may have been replaced since the button was
	// made. An id no longer listed sends nothing.
	for(const Reward &reward : logic.rewardRows)
		if(reward.id == sender->getTag())
		{
			logic.requestReceive(XianZhanLogic::ReceiveKindOf(reward), reward.id);
			return;
		}
}

void XianZhan::challengeLogic(eng::Widget *sender)
{
	// The buttons stay tappable with no challenges left, so the count is tested here and a notice
	// takes the place of the request.
	if(challengesLeft == 0)
	{
		LayoutFill::Notice("NUM_OUT");
		return;
	}
	XianZhanLogic::GetInstance()->requestchallenge(util::toUint(sender->getUserText()),
		static_cast<uint32_t>(sender->getTag()));
}

void XianZhan::Buyconfirm(eng::Widget *)
{
	// One dialog at a time.
	if(buyDialog || !root)
		return;
	buyDialog = eng::LayoutReader::loadFromFile(BuyFile);
	if(!buyDialog)
		return;
	// Hung on root, above the tabs; buyDialog keeps a reference so that CloseConfirm can remove
	// it.
	root->addChild(buyDialog, BuyDialogZ);
	if(auto *text = eng::findWidget<eng::Text>(buyDialog, "text_frame"))
	{
		text->setFontSize(BuyTextSize);
		text->setText(LangFormat::Lang(LangFormat::TimesUp, static_cast<int32_t>(XianZhanLogic::ChallengePrice)));
	}
	if(eng::Widget *ok = eng::findWidget<eng::Widget>(buyDialog, "btn_ok"))
	{
		// Marks the tap as a purchase for requestLogicRefresh, the handler shared with the refresh
		// button.
		ok->setTag(XianZhanLogic::BuyChallenge);
		ok->addTapListener([this](eng::Widget *sender) { requestLogicRefresh(sender); });
	}
	if(eng::Widget *cancel = eng::findWidget<eng::Widget>(buyDialog, "btn_cancle"))
		cancel->addTapListener([this](eng::Widget *sender) { CloseConfirm(sender); });
}

void XianZhan::CloseConfirm(eng::Widget *)
{
	if(!buyDialog)
		return;
	buyDialog->removeFromParent();
	// Resetting the reference is what lets Buyconfirm open the dialog again.
	buyDialog = nullptr;
}

void XianZhan::requestLogicRefresh(eng::Widget *sender)
{
	// Read before CloseConfirm, because the sender may be the dialog's own button and go away with
	// it. From here on the sender is not used.
	const int kind = sender->getTag();
	CloseConfirm(sender);
	// Only a purchase is checked against the balance; a refresh goes straight out. Money equal to
	// the price is enough, and a shortfall ends in a notice with the dialog already closed.
	if(kind == XianZhanLogic::BuyChallenge && PlayerCard::GetAttribute()->money < XianZhanLogic::ChallengePrice)
	{
		LayoutFill::Notice("YUANBAO_LESS");
		return;
	}
	XianZhanLogic::GetInstance()->requestRefresh(kind);
}

void XianZhan::requestLogicLook(eng::Widget *sender)
{
	XianZhanLogic::GetInstance()->requestLook(XianZhanLogic::LookFromArena, static_cast<uint32_t>(sender->getTag()));
}

void XianZhan::showLineup(LookInfo *viewer)
{
	// The viewer goes on the panel's own widget layer beside root, not inside it, so rebuilding
	// the tabs does not remove it.
	guiLayer->addWidget(viewer);
}

void XianZhan::ClosePanel(eng::Widget *)
{
	// The hub shows its widget layer again; may free the panel.
	closeLayer();
}
