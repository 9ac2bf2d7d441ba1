/*
 * Collects a fight report piece by piece and adds the fight itself when the report is asked for.
 * The setters write into the stored message, while Get works on a copy, so the builder can be
 * extended and asked again.
 */
#include "tests/support/LevelReportBuilder.h"

#include "tests/support/FightReportBuilder.h"

namespace {

void Fill(Common::StCardInfo &card, uint32_t idx, uint32_t cardId, uint32_t place)
{
	card.set_idx(idx);
	card.set_cardid(cardId);
	card.set_place(place);
	card.set_level(1);
	card.set_hp(900);
	card.set_atk(180);
}

} // namespace

LevelReportBuilder::LevelReportBuilder(uint32_t stars)
{
	report.set_result(stars);
	report.set_ispassed(stars > 0);
}

LevelReportBuilder &LevelReportBuilder::Own(uint32_t idx, uint32_t cardId, uint32_t place)
{
	Fill(*report.add_mycards(), idx, cardId, place);
	return *this;
}

LevelReportBuilder &LevelReportBuilder::Enemy(uint32_t idx, uint32_t cardId, uint32_t place)
{
	Fill(*report.add_dstcards(), idx, cardId, place);
	return *this;
}

LevelReportBuilder &LevelReportBuilder::Values(uint32_t level, uint32_t exp, uint32_t energy)
{
	report.set_level(level);
	report.set_exp(exp);
	report.set_energy(energy);
	return *this;
}

LevelReportBuilder &LevelReportBuilder::Material(uint32_t uid, uint32_t id, uint32_t num)
{
	Common::StItemObj *item = report.add_goodsitem();
	item->set_uid(uid);
	item->set_id(id);
	item->set_num(num);
	return *this;
}

Common::MsgCopyLevelFightReport LevelReportBuilder::Get() const
{
	Common::MsgCopyLevelFightReport out = report;
	// A strike needs a card on both sides; otherwise the report goes out without a round.
	if(out.mycards_size() == 0 || out.dstcards_size() == 0)
		return out;
	const Common::StCardInfo &striker = out.mycards(0);
	const Common::StCardInfo &struck = out.dstcards(0);
	// With 900 HP a win leaves 0 and shows 900 damage; a loss leaves 900 / 2 = 450 and shows 450.
	const uint32_t left = out.result() > 0 ? 0 : struck.hp() / 2;
	FightReportBuilder fight;
	fight.Attack(striker.idx(), 1001, striker.hp()).Hit(struck.idx(), left, struck.hp() - left);
	*out.mutable_proc() = fight.Get().proc();
	return out;
}
