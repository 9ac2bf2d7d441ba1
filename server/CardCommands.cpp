/*
 * Answers the client's card requests by reading or changing the role it is handed and returning
 * one packed reply. The Register functions tie message numbers to handlers; those added with
 * OnRoleRead take a const role, those added with OnRole may change it. Malformed requests and
 * unknown cards end in an ErrorReply, while a shortage of currency or a full stage travels as a
 * result code in the normal reply. Beyond role.cards, state lives in two parts of the role:
 * CardsState for souls and draw countdowns, SkillRolls for re-rolls. Handlers check first and pay
 * next, and change cards last.
 */
#include "server/CardCommands.h"

#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/FormationPlaces.h"
#include "Classes/core/SkillConfig.h"
#include "engine/platform/LocalClock.h"
#include "server/CardCultivation.h"
#include "server/LocalGameWorld.h"
#include "server/RoleItems.h"

#include "Cmd.CS.pb.h"

#include <algorithm>
#include <vector>

namespace CardCommands {

namespace {

// Reserve and formation, as the client reads a card's isbag.
constexpr uint32_t InFormation = 1;
// Place 0 goes with this value and a nonzero place with InFormation; Place below sets both fields
// together.
constexpr uint32_t InReserve = 2;

// The collection: the card bag and the souls held.

WorldReply CardBag(LocalGameWorld &, const WorldRole &role, const Common::MsgCardBagReq &)
{
	Common::MsgCardBagRsp reply;
	for(const Common::StCardInfo &card : role.cards)
		*reply.add_cards() = card;
	return WorldReply::Of(Common::MSG_VIEW_CARDBAG_RSP, std::move(reply));
}

// What the cards keep for the role; a role that never drew has none yet.
const CardsState &StateOf(const WorldRole &role)
{
	// One shared empty state answers for roles without the part, so a read-only request gets its
	// zeros without creating anything in role.parts.
	static const CardsState none;
	const CardsState *state = role.parts.Find<CardsState>();
	return state ? *state : none;
}

WorldReply SoulList(LocalGameWorld &, const WorldRole &role, const Common::MsgViewSoulistReq &)
{
	Common::MsgViewSoulistRsp reply;
	// A kind can stand in the map with a count of 0, since AddSouls creates the entry even when it
	// adds nothing; such kinds are left out of the list.
	for(const auto &entry : StateOf(role).souls)
		if(entry.second != 0)
		{
			Common::StCardSoul *soul = reply.add_soullist();
			soul->set_soulid(entry.first);
			soul->set_num(entry.second);
		}
	return WorldReply::Of(Common::MSG_VIEW_SOULlIST_RSP, std::move(reply));
}

void RegisterCollection(CommandTable &table)
{
	table.OnRoleRead<Common::MsgCardBagReq>(Common::MSG_VIEW_CARDBAG_REQ, CardBag);
	table.OnRoleRead<Common::MsgViewSoulistReq>(Common::MSG_VIEW_SOULlIST_REQ, SoulList);
}

// The formation.

Common::StCardInfo *CardAt(WorldRole &role, uint32_t place)
{
	// Places in the formation hold one card, so the first match is enough. Asking for place 0
	// would give some reserve card, which is why ReplaceCard rejects 0 before it calls this.
	for(Common::StCardInfo &card : role.cards)
		if(card.place() == place)
			return &card;
	return nullptr;
}

// Moves a card by writing place and isbag together. Setting place alone would leave the client
// reading the card as reserve while the server counts it in the formation, or the reverse.
void Place(Common::StCardInfo &card, uint32_t place)
{
	card.set_place(place);
	card.set_isbag(place != 0 ? InFormation : InReserve);
}

// The chosen card goes to the place; the card that stood there takes the
// chosen one's old place, which is the reserve when it came from there.
WorldReply ReplaceCard(LocalGameWorld &, WorldRole &role, const Common::MsgReplaceCardReq &request)
{
	const uint32_t place = request.place();
	// The range is checked before IsOpen is asked, so a place outside 1 to Count is a bad request
	// and not a locked place.
	if(place < 1 || place > FormationPlaces::Count)
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	if(!FormationPlaces::IsOpen(place, role.base.level()))
		return LocalGameWorld::ErrorReply(PlaceLockedError);
	Common::StCardInfo *chosen = FindCard(role, request.descardid());
	if(!chosen)
		return LocalGameWorld::ErrorReply(NoSuchCardError);

	Common::StCardInfo *standing = CardAt(role, place);
	// Choosing the card that already stands there changes nothing, yet still gets a normal reply
	// with the fighting value.
	if(standing != chosen)
	{
		// Read before either card moves, because Place overwrites it. With the chosen card at 3
		// and the target 1, the card from 1 goes to 3; with the chosen card in reserve, from is 0
		// and the other card drops to reserve.
		const uint32_t from = chosen->place();
		if(standing)
			Place(*standing, from);
		Place(*chosen, place);
	}
	Common::MsgReplaceCardRsp reply;
	reply.set_rcode(0);
	reply.set_fighting(RoleItems::UpdateFighting(role));
	return WorldReply::Of(Common::MSG_REPLACE_CARD_RSP, std::move(reply));
}

void RegisterFormation(CommandTable &table)
{
	table.OnRole<Common::MsgReplaceCardReq>(Common::MSG_REPLACE_CARD_REQ, ReplaceCard);
	table.Refuses({PlaceLockedError, NoSuchCardError});
}

// Recruiting.

// Each free again within a day: the client shows a countdown's hours
// modulo a day.
constexpr DrawKind Kinds[DrawKinds] = {
	{10, 10 * 60, 30, 1, 2, 2, 5},
	{100, 6 * 3600, 60, 2, 3, 5, 10},
	{300, 23 * 3600, 100, 3, 4, 10, 20},
};

// Clamped in 64 bits before the cast: a time already past gives 0 instead of wrapping to a huge
// countdown. With freeAt 1600 and now 1000 the answer is 600.
uint32_t SecondsLeft(int64_t freeAt, int64_t now)
{
	return static_cast<uint32_t>(std::clamp<int64_t>(freeAt - now, 0, UINT32_MAX));
}

// The three countdowns into a reply that names them cdtime1 to cdtime3.
template <class Reply>
void FillCountdowns(Reply &reply, const CardsState &state)
{
	// The clock is read once, so the three countdowns are measured from the same second.
	const int64_t now = Now();
	reply.set_cdtime1(SecondsLeft(state.freeAt[0], now));
	reply.set_cdtime2(SecondsLeft(state.freeAt[1], now));
	reply.set_cdtime3(SecondsLeft(state.freeAt[2], now));
}

// The card kinds of the soul table within the draw's qualities, in id order.
std::vector<const CardsItem *> Pool(const DrawKind &kind)
{
	const CardsItemConfig &table = *CardsItemConfig::GetInstance();
	std::vector<const CardsItem *> pool;
	for(const auto &entry : table.GetSouls())
	{
		// A soul row whose card is missing from the card table is skipped, as is a card outside
		// the kind's quality range. The pointers refer to the config's own rows, so the pool must
		// not outlive them.
		auto card = table.GetCards().find(entry.second.card_id);
		if(card != table.GetCards().end() && card->second.quality >= kind.minQuality &&
			card->second.quality <= kind.maxQuality)
			pool.push_back(&card->second);
	}
	return pool;
}

WorldReply ViewRecruit(LocalGameWorld &, const WorldRole &role, const Common::MsgViewRecruitReq &)
{
	Common::MsgViewRecruitRsp reply;
	FillCountdowns(reply, StateOf(role));
	return WorldReply::Of(Common::MSG_VIEW_RECRUIT_RSP, std::move(reply));
}

WorldReply Recruit(LocalGameWorld &world, WorldRole &role, const Common::MsgGetRecruitReq &request)
{
	// Draws one card or a batch of souls, free if the countdown has run out and paid otherwise. An
	// unknown type leaves the pool empty, so the single check below covers both a bad type and a
	// kind with nothing to draw, before any state is made or money taken.
	const DrawKind *kind = DrawKindOf(request.type());
	const std::vector<const CardsItem *> pool = kind ? Pool(*kind) : std::vector<const CardsItem *>();
	if(pool.empty())
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);

	CardsState &state = role.parts.Get<CardsState>();
	// The type is known to be 1 to 3 here, since DrawKindOf returned a row for it; the subtraction
	// cannot leave the array.
	int64_t &freeAt = state.freeAt[request.type() - 1];
	const int64_t now = Now();
	Common::MsgGetRecruitRsp reply;
	// A free draw is used before money is looked at, and its next countdown runs from now, not
	// from the old freeAt: for kind 1, free since 1000 and drawn at 1200, it is free again at
	// 1800. A paid draw leaves the countdown as it was.
	if(now >= freeAt)
		freeAt = now + kind->freeEvery;
	else if(!RoleItems::Spend(role, RoleItems::Balance::Money, kind->cost))
	{
		// Nothing has been drawn or changed at this point; the reply still carries countdowns and
		// balance so the client can show the current state.
		reply.set_res(DrawMoneyShort);
		FillCountdowns(reply, state);
		reply.set_money(role.base.money());
		return WorldReply::Of(Common::MSG_GET_RECRUIT_RSP, std::move(reply));
	}

	// The source is seeded and shared by the world, so the number and order of the calls below
	// decide the outcome for a given seed: first the kind, then card or souls, then how many
	// souls.
	std::mt19937 &random = world.Random();
	const CardsItem &drawn = *pool[random() % pool.size()];
	// The remainder runs from 0 to 99, so a cardChance of 30 gives a card for 0 to 29, and 100
	// gives one for any value.
	if(random() % 100 < kind->cardChance)
		*reply.mutable_cardinfo() = RoleItems::AddCard(role, drawn.card_id, drawn.card_lv, 0);
	else
	{
		// Both ends are included: kind 1 has 2 and 5, so the remainder of a division by 4 adds 0
		// to 3.
		const uint32_t num = kind->minSouls + random() % (kind->maxSouls - kind->minSouls + 1);
		AddSouls(role, drawn.card_id, num);
		reply.set_soulid(drawn.card_id);
		reply.set_num(num);
	}
	reply.set_res(DrawDone);
	FillCountdowns(reply, state);
	reply.set_money(role.base.money());
	return WorldReply::Of(Common::MSG_GET_RECRUIT_RSP, std::move(reply));
}

void RegisterRecruiting(CommandTable &table)
{
	table.OnRoleRead<Common::MsgViewRecruitReq>(Common::MSG_VIEW_RECRUIT_REQ, ViewRecruit);
	table.OnRole<Common::MsgGetRecruitReq>(Common::MSG_GET_RECRUIT_REQ, Recruit);
}

// The collection's screens: advancement, details, skill re-rolls, soul
// conversion and resolving.

// What the re-rolls of a role's cards have come to, by card idx: how many
// were drawn, and the skill drawn last while the player has not kept or
// discarded it (0: none waiting).
struct SkillRolls
{
	struct Card
	{
		uint32_t used = 0;
		uint32_t waiting = 0;
	};
	std::map<uint32_t, Card> cards;
};

// Returns a copy, with zeros when the card has no re-rolls yet, so that looking does not create an
// entry. Changes must go through role.parts.Get.
SkillRolls::Card RollsOf(const WorldRole &role, uint32_t idx)
{
	const SkillRolls *rolls = role.parts.Find<SkillRolls>();
	if(!rolls)
		return {};
	auto card = rolls->cards.find(idx);
	return card == rolls->cards.end() ? SkillRolls::Card() : card->second;
}

// The optype values of KeepOrDiscard; it refuses any other as a bad request.
constexpr uint32_t KeepRolled = 1;
constexpr uint32_t KeepOwn = 2;

WorldReply Advance(LocalGameWorld &, WorldRole &role, const Common::MsgUpStageCardReq &request)
{
	Common::StCardInfo *card = FindCard(role, request.cardidx());
	if(!card)
		return LocalGameWorld::ErrorReply(NoSuchCardError);
	if(card->level() <= AdvanceAbove)
		return LocalGameWorld::ErrorReply(AdvanceLevelError);

	Common::MsgUpStageCardRsp reply;
	// StageOf is asked for the next stage only below TopStage. At the top an empty row stands in,
	// so both a finished card and a stage without a table row reach the id 0 branch and cost
	// nothing.
	const JinjieSoul next =
		card->stage() < TopStage ? RoleItems::StageOf(card->quality(), card->stage() + 1) : JinjieSoul();
	if(next.id == 0)
		reply.set_res(AdvanceOver);
	else if(!RoleItems::Spend(role, RoleItems::Balance::Souls, next.needSoul))
		reply.set_res(CollectionShort);
	else
	{
		// The stage is written before GrowCard, which works from the card itself, and the card is
		// copied into the reply after that, so the client gets the grown numbers.
		card->set_stage(next.cardstage);
		RoleItems::GrowCard(role, *card);
		reply.set_res(CollectionDone);
		*reply.mutable_cardinfo() = *card;
		reply.set_fighting(RoleItems::UpdateFighting(role));
	}
	// Set for each outcome, after any payment, so the client's soul balance is also right after a
	// refusal.
	reply.set_soulnum(RoleItems::Held(role, RoleItems::Balance::Souls));
	return WorldReply::Of(Common::MSG_UPSTAGE_CARD_RSP, std::move(reply));
}

WorldReply Details(LocalGameWorld &, const WorldRole &role, const Common::MsgViewExpandCardReq &request)
{
	const Common::StCardInfo *card = FindCard(role, request.cardidx());
	if(!card)
		return LocalGameWorld::ErrorReply(NoSuchCardError);
	Common::MsgViewExpandCardRsp reply;
	reply.mutable_expand()->set_cardidx(card->idx());
	reply.mutable_expand()->set_skillid(card->giftsskill());
	// Sent beside the number of free re-rolls, so the client can tell how many are left. The count
	// includes paid re-rolls and may be larger than sumnum.
	reply.set_skillnum(RollsOf(role, card->idx()).used);
	reply.set_sumnum(FreeReRolls);
	return WorldReply::Of(Common::MSG_VIM_EXPANDCARD_RSP, std::move(reply));
}

WorldReply ReRoll(LocalGameWorld &world, WorldRole &role, const Common::MsgRandomSkillReq &request)
{
	Common::StCardInfo *card = FindCard(role, request.cardidx());
	if(!card)
		return LocalGameWorld::ErrorReply(NoSuchCardError);
	// Draws a new skill for the card but does not put it on: the result waits until KeepOrDiscard.
	// The pool is a local copy, so removing the card's present skill from it leaves the config
	// alone. When that skill is the only one in the pool it stays and can be drawn again.
	std::vector<Skills> pool = SkillConfig::GetInstance()->ReRollPool(card->race(), card->quality());
	// A new skill when there is one to have.
	if(pool.size() > 1)
		pool.erase(std::remove_if(pool.begin(), pool.end(),
					   [card](const Skills &skill) {
						   return static_cast<uint32_t>(skill.skill_id) == card->giftsskill();
					   }),
			pool.end());
	// Checked before payment, so a race without skills costs the player nothing.
	if(pool.empty())
		return LocalGameWorld::ErrorReply(NoSkillsError);

	Common::MsgRandomSkillRsp reply;
	// The price depends on the re-rolls done before this one: used 0, 1 and 2 are free, used 3
	// costs 1 and used 4 costs 3. The count goes up only after payment succeeds.
	const uint32_t used = RollsOf(role, card->idx()).used;
	if(!RoleItems::Spend(role, RoleItems::Balance::Money, ReRollCost(used)))
	{
		reply.set_res(CollectionShort);
		return WorldReply::Of(Common::MSG_RANDMOM_SKILL_RSP, std::move(reply));
	}
	const Skills &drawn = pool[world.Random()() % pool.size()];
	SkillRolls::Card &rolls = role.parts.Get<SkillRolls>().cards[card->idx()];
	rolls.used = LocalGameWorld::SaturatingAdd(rolls.used, 1);
	// A result still waiting from an earlier re-roll is overwritten; one skill at a time can wait
	// for a card.
	rolls.waiting = static_cast<uint32_t>(drawn.skill_id);
	reply.set_res(CollectionDone);
	reply.set_skillid(rolls.waiting);
	return WorldReply::Of(Common::MSG_RANDMOM_SKILL_RSP, std::move(reply));
}

WorldReply KeepOrDiscard(LocalGameWorld &, WorldRole &role, const Common::MsgOkCanelSkillReq &request)
{
	Common::StCardInfo *card = FindCard(role, request.cardidx());
	if(!card)
		return LocalGameWorld::ErrorReply(NoSuchCardError);
	if(request.optype() != KeepRolled && request.optype() != KeepOwn)
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	// Read through RollsOf so that a request with nothing waiting is refused without creating an
	// entry.
	const uint32_t waiting = RollsOf(role, card->idx()).waiting;
	if(waiting == 0)
		return LocalGameWorld::ErrorReply(NoRolledSkillError);

	// Cleared for both answers, so a rolled skill can be answered once. The used count stays,
	// which keeps the price of the next re-roll rising.
	role.parts.Get<SkillRolls>().cards[card->idx()].waiting = 0;
	if(request.optype() == KeepRolled)
		card->set_giftsskill(waiting);
	Common::MsgOkCanelSkillRsp reply;
	reply.set_res(CollectionDone);
	reply.set_optype(request.optype());
	// Read after the choice is applied: the rolled skill when kept, the card's own when discarded.
	reply.set_skillid(card->giftsskill());
	*reply.mutable_cardinfo() = *card;
	reply.set_playerfingt(role.base.fighting());
	return WorldReply::Of(Common::MSG_OKCANEL_SKILL_RSP, std::move(reply));
}

// The soul table's row of a card kind, or null.
const SoulItem *SoulRowOf(uint32_t cardId)
{
	for(const auto &entry : CardsItemConfig::GetInstance()->GetSouls())
		if(entry.second.card_id == cardId)
			return &entry.second;
	return nullptr;
}

// Soul points become a card of the kind, which the role must not hold yet.
WorldReply Convert(LocalGameWorld &, WorldRole &role, const Common::MsgSoulConvertReq &request)
{
	// The request's soulid is a card kind. It needs both a soul row, for the price, and a card
	// row, for the new card's level; a card_id of 0 marks a missing card row.
	const SoulItem *soul = SoulRowOf(request.soulid());
	const CardsItem kind = CardsItemConfig::GetInstance()->FindCards(request.soulid());
	if(!soul || kind.card_id == 0)
		return LocalGameWorld::ErrorReply(NoSuchSoulError);

	Common::MsgSoulConvertRsp reply;
	const bool held = std::any_of(role.cards.begin(), role.cards.end(),
		[&kind](const Common::StCardInfo &card) { return card.cardid() == kind.card_id; });
	// Tested before Spend, so asking for a kind already held takes no soul points.
	if(held)
		reply.set_res(ConvertHeld);
	else if(!RoleItems::Spend(role, RoleItems::Balance::Souls, soul->unreal_num))
		reply.set_res(CollectionShort);
	else
	{
		reply.set_res(CollectionDone);
		*reply.mutable_cardinfo() = RoleItems::AddCard(role, kind.card_id, kind.card_lv, 0);
	}
	reply.set_sounum(RoleItems::Held(role, RoleItems::Balance::Souls));
	return WorldReply::Of(Common::MSG_SOULCONVERT_RSP, std::move(reply));
}

bool WearsAnything(const Common::StCardInfo &card)
{
	return (card.has_weapon() && card.weapon().uid() != 0) || (card.has_clothes() && card.clothes().uid() != 0) ||
		(card.has_adder() && card.adder().uid() != 0);
}

WorldReply Resolve(LocalGameWorld &, WorldRole &role, const Common::MsgFenjieReq &request)
{
	Common::StCardInfo *card = FindCard(role, request.cardidx());
	if(!card)
		return LocalGameWorld::ErrorReply(NoSuchCardError);
	Common::MsgFenjieRsp reply;
	// The formation is tested first, so a formation card that also wears equipment is reported as
	// ResolveInFormation.
	if(card->place() != 0)
		reply.set_ret(ResolveInFormation);
	else if(WearsAnything(*card))
		reply.set_ret(ResolveWearing);
	else
	{
		// Kind and souls are worked out before DropCard, because the card pointer must not be used
		// once the card is removed.
		const uint32_t kind = card->cardid();
		const uint32_t souls = ResolveSouls(*card);
		DropCard(role, card->idx());
		AddSouls(role, kind, souls);
		reply.set_ret(CollectionDone);
	}
	// Read after AddSouls, which raises this balance along with the count of the kind.
	reply.set_soulnum(RoleItems::Held(role, RoleItems::Balance::Souls));
	return WorldReply::Of(Common::MSG_FENJIECARDRSP, std::move(reply));
}

void RegisterCardScreens(CommandTable &table)
{
	table.OnRole<Common::MsgUpStageCardReq>(Common::MSG_UPSTAGE_CARD_REQ, Advance);
	table.OnRoleRead<Common::MsgViewExpandCardReq>(Common::MSG_VIM_EXPANDCARD_REQ, Details);
	table.OnRole<Common::MsgRandomSkillReq>(Common::MSG_RANDMOM_SKILL_REQ, ReRoll);
	table.OnRole<Common::MsgOkCanelSkillReq>(Common::MSG_OKCANEL_SKILL_REQ, KeepOrDiscard);
	table.OnRole<Common::MsgSoulConvertReq>(Common::MSG_SOULCONVERT_REQ, Convert);
	table.OnRole<Common::MsgFenjieReq>(Common::MSG_FENJIECARDREQ, Resolve);
	table.Refuses({AdvanceLevelError, NoRolledSkillError, NoSuchSoulError, NoSkillsError});
}

} // namespace

void Register(CommandTable &table)
{
	// Each acts on the caller's own role.
	RegisterCollection(table);
	RegisterFormation(table);
	RegisterRecruiting(table);
	RegisterCardScreens(table);
	RegisterCultivation(table);
}

// Clears the records keyed by idx along with the card. Pointers into role.cards, including the one
// the idx came from, must not be used afterwards.
void DropCard(WorldRole &role, uint32_t idx)
{
	// Find comes first because Get would create the part for a role that has no re-rolls.
	if(role.parts.Find<SkillRolls>())
		role.parts.Get<SkillRolls>().cards.erase(idx);
	ForgetProposal(role, idx);
	RoleItems::RemoveCard(role, idx);
}

// A linear search by idx. The pointer refers into role.cards and holds only until cards are added
// or removed.
const Common::StCardInfo *FindCard(const WorldRole &role, uint32_t idx)
{
	for(const Common::StCardInfo &card : role.cards)
		if(card.idx() == idx)
			return &card;
	return nullptr;
}

// Shares the const search; casting const away is valid because this overload was given a role that
// may be changed.
Common::StCardInfo *FindCard(WorldRole &role, uint32_t idx)
{
	return const_cast<Common::StCardInfo *>(FindCard(static_cast<const WorldRole &>(role), idx));
}

uint32_t SoulsOf(const WorldRole &role, uint32_t soulId)
{
	const std::map<uint32_t, uint32_t> &souls = StateOf(role).souls;
	auto held = souls.find(soulId);
	return held == souls.end() ? 0 : held->second;
}

// Raises two separate numbers: the count of this kind, and the balance of soul points that Advance
// and Convert spend. Those two leave the counts by kind alone, so the balance need not equal their
// sum.
void AddSouls(WorldRole &role, uint32_t soulId, uint32_t num)
{
	uint32_t &held = role.parts.Get<CardsState>().souls[soulId];
	held = LocalGameWorld::SaturatingAdd(held, num);
	RoleItems::Grant(role, RoleItems::Balance::Souls, num);
}

// A kind not in the map fails even for num 0. An emptied kind is erased, and the soul point
// balance is not touched here.
bool TakeSouls(WorldRole &role, uint32_t soulId, uint32_t num)
{
	auto &souls = role.parts.Get<CardsState>().souls;
	auto held = souls.find(soulId);
	if(held == souls.end() || !LocalGameWorld::Spend(held->second, num))
		return false;
	if(held->second == 0)
		souls.erase(held);
	return true;
}

int64_t Now()
{
	return eng::LocalClock::getInstance().now();
}

const DrawKind *DrawKindOf(uint32_t kind)
{
	// Testing for at least 1 comes before the subtraction, so 0 cannot wrap to a huge index.
	return kind >= 1 && kind <= DrawKinds ? &Kinds[kind - 1] : nullptr;
}

uint32_t ReRollCost(uint32_t used)
{
	// The k-th paid one costs 2k - 1, as the client charges it.
	const int64_t paid = int64_t{used} + 1 - FreeReRolls;
	return paid <= 0 ? 0 : static_cast<uint32_t>(std::min<int64_t>(2 * paid - 1, UINT32_MAX));
}

uint32_t ResolveSouls(const Common::StCardInfo &card)
{
	// Adds the conversion price and the cost of stages 1 up to the card's own, then halves,
	// rounding down. With a price of 30 and stages costing 5 and 8, 43 gives 21. A kind without a
	// soul row counts 0 for the price, and the clamp still grants 1.
	const SoulItem *soul = SoulRowOf(card.cardid());
	uint64_t spent = soul ? soul->unreal_num : 0;
	for(uint32_t stage = 1; stage <= std::min(card.stage(), TopStage); ++stage)
		spent += RoleItems::StageOf(card.quality(), stage).needSoul;
	return static_cast<uint32_t>(std::clamp<uint64_t>(spent / 2, 1, UINT32_MAX));
}

} // namespace CardCommands
