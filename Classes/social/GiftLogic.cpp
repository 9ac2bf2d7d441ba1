/*
 * Sends the player's claims for events, energy and the first recharge, and applies a granted reply
 * to the player, the bag and the open panels. A claim stores packtype, and huodongid when it names
 * an event, before the request goes out. The reply handler learns from these two fields what was
 * claimed, so a second claim sent before the first reply would have that reply filed under the
 * wrong one. The reward lines gather in one list and are shown as a single message at the end.
 */
#include "Classes/social/GiftLogic.h"

#include "Classes/core/ActivityConfigs.h"
#include "Classes/core/BagLogic.h"
#include "Classes/core/CommonLayer.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/SystemLayer.h"
#include "Classes/core/util.h"
#include "Classes/social/GiftLooks.h"
#include "engine/base/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

#include "Cmd.CS.pb.h"

#include <algorithm>
#include <memory>

namespace {

// The events panel's list, its rows and their claim buttons.
constexpr const char *GiftList = "gift_item";
// The event id follows the prefix, so the row of event 7 is "gift_7".
constexpr const char *GiftRowPrefix = "gift_";
constexpr const char *ClaimButton = "btn_get_gift";
// The hub's first-recharge button.
constexpr const char *HubRechargeButton = "btn_recharge_gift";

void AddLine(std::vector<std::string> &lines, const std::string &line)
{
	lines.push_back(GiftLooks::Cut(line, GiftLogic::MaxLineBytes));
}

} // namespace

void GiftLogic::RequestActivity(eng::Widget *sender)
{
	if(!sender)
		return;
	const uint32_t id = util::toUint(sender->getUserText());
	huodongid = id;
	packtype = ActivityConfigs::GetInstance()->FindItem(id).type;
	send(packtype, id);
}

void GiftLogic::RequestEnergy(eng::Widget *sender)
{
	if(!sender)
		return;
	// huodongid keeps its old value, because the id sent here is a row index and no event. The
	// energy path of the reply does not read it.
	packtype = EnergyPack;
	send(packtype, static_cast<uint32_t>(sender->getTag()));
}

void GiftLogic::RequestFirstRecharge(eng::Widget *sender)
{
	if(!sender)
		return;
	huodongid = FirstRechargeId;
	// The tag decides how a grant is shown later: SetbtnGray closes the recharge panel only for
	// FirstRechargePack, whatever the event id.
	packtype = sender->getTag();
	send(packtype, FirstRechargeId);
}

void GiftLogic::send(int32_t type, uint32_t id)
{
	auto request = std::make_unique<Common::MsgGetHuodongRep>();
	request->set_packtype(static_cast<uint32_t>(type));
	request->set_id(id);
	NetManager::GetInstance()->sendMsg(Common::MSG_GETHUODONG_REQ, std::move(request));
}

void GiftLogic::RequestActivityResult(const Common::MsgGetHuodongRsp &msg)
{
	// Presence is checked first, because an absent protobuf number reads as 0 unless the schema
	// sets another default, and 0 is Granted.
	if(!msg.has_res())
	{
		eng::log("GiftLogic: a claim reply without its result; nothing changes");
		return;
	}
	if(msg.res() == AlreadyClaimed)
		LayoutFill::Notice("HAVE_GET");
	else if(msg.res() == NotMet)
		LayoutFill::Notice("NOT");
	// Results other than the three known ones end here too, without a notice.
	if(msg.res() != Granted)
		return;

	PlayerCard &player = *PlayerCard::GetAttribute();
	std::vector<std::string> lines;
	const bool energy = packtype == EnergyPack;
	if(energy)
	{
		// Filled up to the cap; energy above it stays.
		player.energy = std::max(player.energy, PlayerCard::EnergyCap);
		AddLine(lines, LanguageConfig::GetInstance()->FindLang("ENERGY"));
	}
	else if(!IsClaimed(huodongid))
		player.huodongs.push_back(huodongid);
	// Whatever else the reply grants is applied and shown, an energy claim's too.
	player.gold = util::AddCapped(player.gold, msg.gold());
	if(msg.gold() != 0)
		AddLine(lines, LangFormat::Lang(LangFormat::PackGold, msg.gold()));
	if(msg.soul() != 0)
	{
		player.sounum = util::AddCapped(player.sounum, msg.soul());
		AddLine(lines, LangFormat::Lang(LangFormat::PackSoul, msg.soul()));
	}
	// After an energy claim huodongid may still name an earlier event, whose row must not be
	// touched.
	if(!energy)
		SetbtnGray(huodongid, packtype);
	Hub::ShowRunningInfo();
	fileRewards(msg, lines);

	std::string summary;
	for(const std::string &line : lines)
		summary += line + "\n";
	SystemLayer::GetInstance()->MsgBox(summary, NetManager::NoticeTitle);
}

void GiftLogic::fileRewards(const Common::MsgGetHuodongRsp &msg, std::vector<std::string> &lines)
{
	BagLogic &bag = *BagLogic::GetInstance();
	for(const Common::StItemObj &item : msg.items())
	{
		Cailiao stack = StackOf(item);
		// A reward stack carries no use parameters.
		stack.pid = 0;
		stack.pval = 0;
		// Name and count are copied out before the move, since the moved-from stack can no longer
		// be relied on for them. The equipment below follows the same order.
		const std::string name = stack.name;
		const uint32_t count = stack.num;
		bag.increaseMaterial(std::move(stack));
		AddLine(lines, LangFormat::Lang(LangFormat::PackItem, name, count));
	}
	for(const Common::StEquipInfo &equip : msg.equips())
	{
		Goods piece = PieceOf(equip);
		const std::string name = piece.name;
		bag.increaseGoods(std::move(piece));
		AddLine(lines, LangFormat::Lang(LangFormat::PackItem, name, 1u));
	}
	if(msg.has_cardinfo())
	{
		const Cards card = CardOf(msg.cardinfo());
		PlayerCard::GetAttribute()->updateCardInfo(card);
		AddLine(lines, LangFormat::Lang(LangFormat::PackItem, card.name, 1u));
	}
}

void GiftLogic::SetbtnGray(uint32_t id, int32_t type)
{
	// packtype is 0 until a claim sets it, and such a type has no button to change.
	if(type == 0)
		return;
	if(type == FirstRechargePack)
	{
		PlayerCard::GetAttribute()->isrecharge = 0;
		// May free the panel: nothing of it is used afterwards.
		if(CommonLayer *panel = LayerManager::GetInstance()->GetLayerByTag(LAYER_RECHARGE_GIFT))
			panel->closeLayer();
		if(Hub *hub = Hub::Current())
			if(eng::Widget *button = eng::findWidget<eng::Widget>(hub->getMainLayout(), HubRechargeButton))
				button->removeFromParent();
		return;
	}
	// The events panel may have been closed since the claim, which leaves the list null.
	// SetClaimable ignores a missing button.
	CommonLayer *panel = LayerManager::GetInstance()->GetLayerByTag(LAYER_COLOR_GIFT);
	eng::Widget *list = panel && panel->getGuiLayer() ? panel->getGuiLayer()->findByName(GiftList) : nullptr;
	eng::Widget *row = eng::findWidget<eng::Widget>(list, GiftRowPrefix + util::toString(id));
	GiftLooks::SetClaimable(eng::findWidget<eng::Widget>(row, ClaimButton), false);
}

// The reply handler asks this before it adds an id, so a repeated grant does not store the same
// event twice.
bool GiftLogic::IsClaimed(uint32_t id)
{
	const std::vector<uint32_t> &claimed = PlayerCard::GetAttribute()->huodongs;
	return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}
