/*
 * Builds a role's cards, pieces and stacks from table rows and recomputes their numbers when
 * level, stage, worn pieces or training change. Card numbers are worked out whole by Grow, never
 * adjusted in place, so NewCard, GrowCard and Train all end there. The role's total fighting is a
 * separate stored sum that follows only when UpdateFighting is called afterwards.
 */
#include "server/RoleItems.h"

#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GoodsItemsConfig.h"

#include <algorithm>

namespace RoleItems {

namespace {

// Level 1 gives the base, and level 0 counts the same: base 100 with 20 per level is 180 at level
// 5. The 64-bit result is clamped to the range of uint32_t, so negative additions stop at 0.
uint32_t AtLevel(int64_t base, int64_t perLevel, int64_t level)
{
	const int64_t value = base + perLevel * std::max<int64_t>(0, level - 1);
	return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, UINT32_MAX));
}

using Getter = uint32_t (Common::StUserBase::*)() const;
using Setter = void (Common::StUserBase::*)(uint32_t);

struct Field
{
	Getter get;
	Setter set;
};

Field FieldOf(Balance balance)
{
	switch(balance)
	{
	case Balance::Gold:
		return {&Common::StUserBase::gold, &Common::StUserBase::set_gold};
	case Balance::Money:
		return {&Common::StUserBase::money, &Common::StUserBase::set_money};
	case Balance::Energy:
		return {&Common::StUserBase::energy, &Common::StUserBase::set_energy};
	case Balance::Souls:
		// Souls is returned after the switch, so every path yields a getter and setter.
		break;
	}
	return {&Common::StUserBase::sounum, &Common::StUserBase::set_sounum};
}

// The card's numbers: grown from its kind's row by its level and stage,
// with the pieces it wears and its training.
void Grow(Common::StCardInfo &card, const std::array<int64_t, Training::Types> *trained)
{
	const CardsItem row = CardsItemConfig::GetInstance()->FindCards(card.cardid());
	// An advanced card gains more per level: its stage's additions join its kind's.
	const JinjieSoul stage = StageOf(card.quality(), card.stage());
	const int64_t level = card.level();
	// Health, attack, defence, gas: Training keeps the same order, so index k means the same
	// attribute in numbers, Least and trained.
	int64_t numbers[Training::Types] = {
		AtLevel(row.hp, int64_t{row.hp_add} + stage.hp_add, level),
		AtLevel(row.atk, int64_t{row.atk_add} + stage.atk_add, level),
		AtLevel(row.def, int64_t{row.def_add} + stage.def_add, level),
		AtLevel(row.gas, int64_t{row.gas_add} + stage.gas_add, level),
	};
	for(const Common::StEquipInfo *piece : {&card.weapon(), &card.clothes(), &card.adder()})
	{
		numbers[0] += piece->hps();
		numbers[1] += piece->atk();
		numbers[2] += piece->def();
		numbers[3] += piece->gas();
	}
	constexpr int64_t Least[Training::Types] = {1, 0, 0, 0};
	uint32_t held[Training::Types];
	// Training may be negative and is added before the clamp: health 50 with -80 trained comes to
	// -30 and is held as 1. The training record itself keeps the full -80.
	for(uint32_t k = 0; k < Training::Types; ++k)
		held[k] = static_cast<uint32_t>(
			std::clamp<int64_t>(numbers[k] + (trained ? (*trained)[k] : 0), Least[k], UINT32_MAX));
	card.set_hp(held[0]);
	card.set_atk(held[1]);
	card.set_def(held[2]);
	card.set_gas(held[3]);
	card.set_fighting(LocalGameWorld::Fighting(card.hp(), card.atk(), card.def(), card.gas()));
}

} // namespace

uint32_t Held(const LocalGameWorld::Role &role, Balance balance)
{
	return (role.base.*FieldOf(balance).get)();
}

bool Spend(LocalGameWorld::Role &role, Balance balance, uint32_t amount)
{
	// Spending works on this local copy; the role's balance is written only once it has succeeded.
	uint32_t held = Held(role, balance);
	if(!LocalGameWorld::Spend(held, amount))
		return false;
	(role.base.*FieldOf(balance).set)(held);
	return true;
}

void Grant(LocalGameWorld::Role &role, Balance balance, uint32_t amount)
{
	(role.base.*FieldOf(balance).set)(LocalGameWorld::SaturatingAdd(Held(role, balance), amount));
}

Common::StCardInfo NewCard(uint32_t idx, uint32_t cardId, uint32_t level, uint32_t place)
{
	const CardsItem row = CardsItemConfig::GetInstance()->FindCards(cardId);
	Common::StCardInfo card;
	card.set_idx(idx);
	card.set_cardid(cardId);
	card.set_level(std::max<uint32_t>(1, level));
	card.set_exp(0);
	card.set_quality(row.quality);
	card.set_stage(row.stage);
	card.set_race(row.race);
	card.set_critpro(row.crit_pro);
	card.set_parrypro(row.parry_pro);
	card.set_giftsskill(row.gifts_skill);
	card.set_place(place);
	// The client tells reserve cards by isbag 2.
	card.set_isbag(place != 0 ? 1 : 2);
	card.set_attrvalue(0);
	// Comes after the setters because Grow reads kind, level, quality and stage from the card
	// itself.
	Grow(card, nullptr);
	return card;
}

void GrowCard(const LocalGameWorld::Role &role, Common::StCardInfo &card)
{
	// Find rather than Get: the role is const here, and a role never trained needs no empty
	// record.
	const Training *training = role.parts.Find<Training>();
	if(!training)
		return Grow(card, nullptr);
	auto trained = training->cards.find(card.idx());
	Grow(card, trained == training->cards.end() ? nullptr : &trained->second);
}

bool Train(LocalGameWorld::Role &role, Common::StCardInfo &card, uint32_t type, int64_t change)
{
	if(type < 1 || type > Training::Types)
		return false;
	// The first training of a card creates its row with zeros. Types 1 to 4 become slots 0 to 3,
	// so the range check has to come first.
	int64_t &trained = role.parts.Get<Training>().cards[card.idx()][type - 1];
	// Beyond what any number holds either way, so the sum cannot overflow.
	trained = std::clamp<int64_t>(trained + change, -int64_t{UINT32_MAX}, int64_t{UINT32_MAX});
	GrowCard(role, card);
	return true;
}

bool RemoveCard(LocalGameWorld::Role &role, uint32_t idx)
{
	auto card = std::find_if(role.cards.begin(), role.cards.end(),
		[idx](const Common::StCardInfo &held) { return held.idx() == idx; });
	if(card == role.cards.end())
		return false;
	role.cards.erase(card);
	// AddCard gives out the highest idx plus one, so after removing card 3 of 1, 2, 3 the next
	// card is 3 again and would inherit training left here. Find is asked first so that a removal
	// creates no record.
	if(role.parts.Find<Training>())
		role.parts.Get<Training>().cards.erase(idx);
	return true;
}

JinjieSoul StageOf(uint32_t quality, uint32_t stage)
{
	// The step table is read as "the step after": stage s is the step after s - 1.
	if(stage == 0 || stage > INT32_MAX)
		return JinjieSoul();
	// Stage 3 is looked up as the step after 2. The guard above keeps the argument from falling
	// below 0 and the cast within int.
	const JinjieSoul step = CardsItemConfig::GetInstance()->FindSouleStage(static_cast<int>(quality),
		static_cast<int>(stage) - 1);
	// A row for some other stage counts as not found.
	return step.cardstage == stage ? step : JinjieSoul();
}

uint32_t UpdateFighting(LocalGameWorld::Role &role)
{
	// Sums the fighting already stored on the cards, so changed cards have to be grown before
	// this.
	uint32_t fighting = 0;
	for(const Common::StCardInfo &card : role.cards)
		if(card.place() != 0)
			fighting = LocalGameWorld::SaturatingAdd(fighting, card.fighting());
	role.base.set_fighting(fighting);
	return fighting;
}

Common::StCardInfo &AddCard(LocalGameWorld::Role &role, uint32_t cardId, uint32_t level, uint32_t place)
{
	// An empty role's first card gets idx 1; with 2 and 5 held the next is 6, and gaps are not
	// filled.
	uint32_t idx = 0;
	for(const Common::StCardInfo &held : role.cards)
		idx = std::max(idx, held.idx());
	return role.cards.emplace_back(NewCard(idx + 1, cardId, level, place));
}

Common::StEquipInfo &AddPiece(LocalGameWorld::Role &role, uint32_t id)
{
	const GoodsItems goods = GoodsItemsConfig::GetInstance()->FindGoods(id);
	Common::StEquipInfo &piece = role.equips.emplace_back();
	// Raised before use, so lastUid is the last uid given out; AddItems draws on the same counter.
	piece.set_uid(++role.lastUid);
	piece.set_id(id);
	// The table's values are signed; the floor is applied before the cast so a negative cannot
	// become a huge unsigned number.
	piece.set_level(static_cast<uint32_t>(std::max(1, goods.init_lv)));
	piece.set_place(static_cast<uint32_t>(std::max(0, goods.place)));
	piece.set_cardid(0);
	piece.set_cardidx(0);
	GrowPiece(piece);
	return piece;
}

// Changes this piece alone. Grow reads the copies in a card's weapon, clothes and adder fields, so
// new numbers reach the wearer once its copy is refreshed and the card grown.
void GrowPiece(Common::StEquipInfo &piece)
{
	const GoodsItems goods = GoodsItemsConfig::GetInstance()->FindGoods(piece.id());
	const int64_t level = piece.level();
	piece.set_atk(AtLevel(goods.atk, goods.atk_add, level));
	piece.set_def(AtLevel(goods.def, goods.def_add, level));
	piece.set_hps(AtLevel(goods.hp, goods.hp_add, level));
	piece.set_gas(AtLevel(goods.gas, goods.gas_add, level));
	piece.set_fighting(LocalGameWorld::Fighting(piece.hps(), piece.atk(), piece.def(), piece.gas()));
}

Common::StItemObj &AddItems(LocalGameWorld::Role &role, uint32_t id, uint32_t num)
{
	for(Common::StItemObj &item : role.items)
		if(item.id() == id)
		{
			item.set_num(LocalGameWorld::SaturatingAdd(item.num(), num));
			return item;
		}
	// With no stack of the kind, even a num of 0 files a new one.
	Common::StItemObj &item = role.items.emplace_back();
	item.set_uid(++role.lastUid);
	item.set_id(id);
	item.set_num(num);
	return item;
}

uint32_t ItemsHeld(const LocalGameWorld::Role &role, uint32_t id)
{
	uint32_t held = 0;
	for(const Common::StItemObj &item : role.items)
		if(item.id() == id)
			held = LocalGameWorld::SaturatingAdd(held, item.num());
	return held;
}

bool TakeItems(LocalGameWorld::Role &role, uint32_t id, uint32_t num)
{
	// Checking the total first means the loop never stops halfway with some items gone.
	if(ItemsHeld(role, id) < num)
		return false;
	for(auto item = role.items.begin(); item != role.items.end() && num > 0;)
	{
		if(item->id() != id)
		{
			++item;
			continue;
		}
		// Taking 7 from stacks of 5 and 4 erases the first and leaves 2 in the second. Erasing
		// already yields the next stack, so only the other branches advance.
		const uint32_t taken = std::min(num, item->num());
		num -= taken;
		if(taken == item->num())
			item = role.items.erase(item);
		else
		{
			item->set_num(item->num() - taken);
			++item;
		}
	}
	return true;
}

} // namespace RoleItems
