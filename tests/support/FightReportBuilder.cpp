/*
 * Fills one fight message through chained calls, which append to the message or open the part that
 * later calls write into. The pointers round and attack mark the open places, so the order of
 * calls decides where an attack or effect lands. Load stands apart and reads a whole fight from a
 * text file.
 */
#include "tests/support/FightReportBuilder.h"

#include <google/protobuf/text_format.h>

#include <fstream>
#include <sstream>

Common::StCardInfo &FightReportBuilder::AddCard(bool own, uint32_t idx, uint32_t cardid, uint32_t place, uint32_t hp)
{
	Common::StCardInfo &card = *(own ? fight.add_mycards() : fight.add_dstcards());
	card.set_idx(idx);
	card.set_cardid(cardid);
	card.set_place(place);
	card.set_hp(hp);
	card.set_level(10);
	card.set_quality(3);
	card.set_race(1);
	// LastCard dereferences this, so it needs a card added first.
	last = &card;
	return card;
}

FightReportBuilder &FightReportBuilder::Own(uint32_t idx, uint32_t cardid, uint32_t place, uint32_t hp)
{
	AddCard(true, idx, cardid, place, hp);
	return *this;
}

FightReportBuilder &FightReportBuilder::Enemy(uint32_t idx, uint32_t cardid, uint32_t place, uint32_t hp)
{
	AddCard(false, idx, cardid, place, hp);
	return *this;
}

FightReportBuilder &FightReportBuilder::Result(uint32_t stars)
{
	fight.set_result(stars);
	return *this;
}

FightReportBuilder &FightReportBuilder::Round()
{
	round = fight.mutable_proc()->add_rounds();
	// Closes the previous round's attack, so a Hit before the next Attack cannot land in the old
	// round.
	attack = nullptr;
	return *this;
}

FightReportBuilder &FightReportBuilder::Attack(uint32_t attacker, uint32_t skillid, uint32_t hp)
{
	if(!round)
		Round();
	attack = round->add_attacks();
	attack->set_attacker(attacker);
	attack->set_skillid(skillid);
	attack->set_hp(hp);
	return *this;
}

FightReportBuilder &FightReportBuilder::Hit(uint32_t target, uint32_t hp, uint32_t damage, uint32_t event,
	uint32_t skillid)
{
	// With no open attack the effect is dropped without notice and the chain goes on.
	if(!attack)
		return *this;
	Common::StSkillEffect &effect = *attack->add_targeteffect();
	effect.set_target(target);
	effect.set_hp(hp);
	effect.set_damge(damage);
	effect.set_event(event);
	effect.set_skillid(skillid);
	return *this;
}

bool FightReportBuilder::Load(const std::string &path, Common::MsgFightBeginNotify &fight, std::string &error)
{
	std::ifstream file(path);
	if(!file)
	{
		error = "no file " + path;
		return false;
	}
	std::stringstream text;
	text << file.rdbuf();
	// Reached once the file is open: a missing file leaves the caller's fight as it was, a failed
	// parse does not.
	fight.Clear();
	if(!google::protobuf::TextFormat::ParseFromString(text.str(), &fight))
	{
		error = path + " is not a fight in protobuf text";
		return false;
	}
	return true;
}
