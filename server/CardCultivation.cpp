#include "server/CardCultivation.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/CultivationRules.h"
#include "server/CardCommands.h"
#include "server/DungeonFight.h"
#include "server/LocalGameWorld.h"
#include "server/RoleItems.h"

#include "Cmd.CS.pb.h"

#include <algorithm>
#include <limits>

namespace CardCommands {

namespace {

constexpr uint32_t Accept = 1;

// A proposal's attribute types on the card record: a pill mode's draw
// scale, and the least the attribute keeps.
struct Attribute
{
	uint32_t (Common::StCardInfo::*get)() const;
	void (Common::StCardInfo::*set)(uint32_t);
	int64_t scale;
	int64_t least;
};
constexpr Attribute Attributes[AttributeTypes] = {
	{&Common::StCardInfo::hp, &Common::StCardInfo::set_hp, 5, 1},
	{&Common::StCardInfo::atk, &Common::StCardInfo::set_atk, 1, 0},
	{&Common::StCardInfo::def, &Common::StCardInfo::set_def, 1, 0},
	{&Common::StCardInfo::gas, &Common::StCardInfo::set_gas, 1, 0},
};

// Each draw of a mode: the rise and the other change, before the scale.
struct Draws
{
	int64_t riseFrom, riseSpan;
	int64_t changeFrom, changeSpan;
};
constexpr Draws PillDraw = {1, 5, -3, 5};
constexpr Draws PremiumDraw = {3, 5, -2, 5};
// Modes 2 and 4 are ten cultivations at once.
constexpr uint32_t TenTimes = 10;

void Change(Common::StCardInfo &card, uint32_t type, int64_t change)
{
	if(type < 1 || type > AttributeTypes)
		return;
	const Attribute &attribute = Attributes[type - 1];
	const int64_t value = static_cast<int64_t>((card.*attribute.get)()) + change;
	(card.*attribute.set)(
		static_cast<uint32_t>(std::clamp<int64_t>(value, attribute.least, std::numeric_limits<uint32_t>::max())));
}

void Refigure(Common::StCardInfo &card)
{
	card.set_fighting(LocalGameWorld::Fighting(card.hp(), card.atk(), card.def(), card.gas()));
}

// The card's numbers at its level again, with its training on top.
void Regrow(CultivationState &state, Common::StCardInfo &card)
{
	RoleItems::GrowCard(card);
	auto trained = state.trained.find(card.idx());
	if(trained == state.trained.end())
		return;
	for(uint32_t type = 1; type <= AttributeTypes; ++type)
		Change(card, type, trained->second[type - 1]);
	Refigure(card);
}

bool Wears(const WorldRole &role, const Common::StCardInfo &card)
{
	if(card.has_weapon() || card.has_clothes() || card.has_adder())
		return true;
	return std::any_of(role.equips.begin(), role.equips.end(),
		[&card](const Common::StEquipInfo &piece) { return piece.cardidx() == card.idx(); });
}

// The experience transfer.
WorldReply Transfer(LocalGameWorld &, WorldRole &role, const Common::MsgTransferExpReq &request)
{
	const uint32_t type = request.type();
	if(type >= CultivationRules::TransferTypes)
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	if(request.srccardidx() == request.descardidx())
		return LocalGameWorld::ErrorReply(TransferSameCardError);
	const Common::StCardInfo *source = FindCard(role, request.srccardidx());
	Common::StCardInfo *target = FindCard(role, request.descardidx());
	if(!source || !target)
		return LocalGameWorld::ErrorReply(NoSuchCardError);
	if(source->place() != 0)
		return LocalGameWorld::ErrorReply(TransferFormationCardError);
	if(source->level() < SourceMinLevel)
		return LocalGameWorld::ErrorReply(TransferLevelError);
	if(Wears(role, *source))
		return LocalGameWorld::ErrorReply(TransferEquippedError);

	Common::MsgTransferExpRsp reply;
	const uint32_t pill = CultivationRules::PillOf(type);
	if(pill != 0 && !RoleItems::TakeItems(role, pill, 1))
	{
		reply.set_res(PillsShort);
		return WorldReply::Of(Common::MSG_TRANSFEREXP_RSP, std::move(reply));
	}

	const uint64_t pool = CultivationRules::Pool(CultivationRules::SourceTotal(source->level(), source->exp()), type);
	uint32_t level = target->level();
	uint32_t exp = target->exp();
	const uint32_t before = level;
	DungeonFight::GainExperience(level, exp,
		static_cast<uint32_t>(std::min<uint64_t>(pool, std::numeric_limits<uint32_t>::max())),
		DungeonFight::PlayerLevelCap);
	target->set_level(level);
	target->set_exp(exp);
	CultivationState &state = role.parts.Get<CultivationState>();
	if(level > before)
	{
		Regrow(state, *target);
		target->set_attrvalue(LocalGameWorld::SaturatingAdd(target->attrvalue(),
			static_cast<uint32_t>(std::min<uint64_t>(uint64_t{level - before} * PointsPerLevel,
				std::numeric_limits<uint32_t>::max()))));
	}
	*reply.mutable_cardinfo() = *target;

	// The source goes, with its training and any proposal made for it.
	const uint32_t consumed = source->idx();
	role.cards.erase(std::find_if(role.cards.begin(), role.cards.end(),
		[consumed](const Common::StCardInfo &card) { return card.idx() == consumed; }));
	state.trained.erase(consumed);
	if(state.pending && state.proposal.cardidx() == consumed)
		state.pending = false;
	RoleItems::UpdateFighting(role);
	reply.set_res(CultivationDone);
	return WorldReply::Of(Common::MSG_TRANSFEREXP_RSP, std::move(reply));
}

// A proposal: the rise of one attribute and the change of another.
Common::StExpandCard Propose(std::mt19937 &random, uint32_t idx, uint32_t mode)
{
	const Draws &draws = mode >= 3 ? PremiumDraw : PillDraw;
	const uint32_t times = mode % 2 == 0 ? TenTimes : 1;
	const uint32_t rise = 1 + random() % AttributeTypes;
	const uint32_t other = 1 + (rise + random() % (AttributeTypes - 1)) % AttributeTypes;
	int64_t up = 0;
	int64_t change = 0;
	for(uint32_t time = 0; time < times; ++time)
	{
		up += draws.riseFrom + static_cast<int64_t>(random() % draws.riseSpan);
		change += draws.changeFrom + static_cast<int64_t>(random() % draws.changeSpan);
	}
	Common::StExpandCard proposal;
	proposal.set_cardidx(idx);
	proposal.set_attrtype1(rise);
	proposal.set_value1(static_cast<int32_t>(up * Attributes[rise - 1].scale));
	proposal.set_attrtype2(other);
	proposal.set_value2(static_cast<int32_t>(change * Attributes[other - 1].scale));
	proposal.set_skillid(0);
	return proposal;
}

WorldReply Cultivate(LocalGameWorld &world, WorldRole &role, const Common::MsgCultivateCardReq &request)
{
	const CultivationRules::ModeCost *cost = CultivationRules::CostOf(request.cutype());
	if(!cost)
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	Common::StCardInfo *card = FindCard(role, request.cardidx());
	if(!card)
		return LocalGameWorld::ErrorReply(NoSuchCardError);
	if(cost->pointsRequired && card->attrvalue() < cost->points)
		return LocalGameWorld::ErrorReply(AttributePointsError);

	// Every price checked before any is taken, so a refusal takes nothing.
	Common::MsgCultivateCardRsp reply;
	if(RoleItems::ItemsHeld(role, BagLogic::CultivationPill) < cost->pills)
		reply.set_res(PillsShort);
	else if(!RoleItems::Spend(role, RoleItems::Balance::Money, cost->money))
		reply.set_res(MoneyShort);
	else
	{
		RoleItems::TakeItems(role, BagLogic::CultivationPill, cost->pills);
		card->set_attrvalue(card->attrvalue() - CultivationRules::PointsTaken(*cost, card->attrvalue()));
		CultivationState &state = role.parts.Get<CultivationState>();
		state.proposal = Propose(world.Random(), card->idx(), request.cutype());
		state.pending = true;
		*reply.mutable_expandcard() = state.proposal;
		reply.set_res(CultivationDone);
	}
	return WorldReply::Of(Common::MSG_CULTIVATE_CARD_RSP, std::move(reply));
}

// The answer to the proposal: accepted, it changes the card; either way it
// is used up.
WorldReply Answer(LocalGameWorld &, WorldRole &role, const Common::MsgCultiveOkReq &request)
{
	CultivationState &state = role.parts.Get<CultivationState>();
	if(!state.pending || state.proposal.cardidx() != request.cardidx())
		return LocalGameWorld::ErrorReply(NoProposalError);
	Common::StCardInfo *card = FindCard(role, request.cardidx());
	if(!card)
		return LocalGameWorld::ErrorReply(NoSuchCardError);

	Common::MsgCultiveOkRsp reply;
	const Common::StExpandCard &proposal = state.proposal;
	if(request.type() == Accept)
	{
		std::array<int64_t, AttributeTypes> &trained = state.trained[card->idx()];
		for(const auto &[type, change] : {std::make_pair(proposal.attrtype1(), int64_t{proposal.value1()}),
				std::make_pair(proposal.attrtype2(), int64_t{proposal.value2()})})
			if(type >= 1 && type <= AttributeTypes)
			{
				Change(*card, type, change);
				trained[type - 1] += change;
			}
		Refigure(*card);
		*reply.mutable_expand() = proposal;
	}
	state.pending = false;
	reply.set_res(CultivationDone);
	reply.set_type(request.type());
	*reply.mutable_cardinfo() = *card;
	reply.set_fighting(RoleItems::UpdateFighting(role));
	return WorldReply::Of(Common::MSG_CULTIVATE_OK_RSP, std::move(reply));
}

} // namespace

void RegisterCultivation(CommandTable &table)
{
	table.OnRole<Common::MsgTransferExpReq>(Common::MSG_TRANSFEREXP_REQ, Transfer);
	table.OnRole<Common::MsgCultivateCardReq>(Common::MSG_CULTIVATE_CARD_REQ, Cultivate);
	table.OnRole<Common::MsgCultiveOkReq>(Common::MSG_CULTIVATE_OK_REQ, Answer);
	table.Refuses({TransferSameCardError, TransferFormationCardError, TransferLevelError, TransferEquippedError,
		AttributePointsError, NoProposalError});
}

} // namespace CardCommands
