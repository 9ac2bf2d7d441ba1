/*
 * Checks the player model's maps of cards, souls, chapters, goods and mail, each keyed by an id,
 * and the rules for finding, adding, replacing and removing their records. Small builders make the
 * records, the cases hand them to the model's methods, and the results are read back both through
 * its finders and straight from its public maps. The cases work on one shared instance, which
 * PlayerCard::Destroy empties in place, so references into it outlive a reset.
 */
#include "Classes/core/PlayerCard.h"

#include "tests/core/ModelFixture.h"

#include "Cmd.CS.pb.h"
#include "Data.Struct.pb.h"

#include <functional>
#include <memory>

namespace {
using PlayerCardFixture = ModelFixture;

// The name follows from the card id, 1002 giving "card 1002", so a test can tell whose data a
// stored card carries. The equipment pointers stay null unless a test sets them.
Cards Card(uint32_t idx, uint32_t cardid, uint32_t level)
{
	Cards card;
	card.idx = idx;
	card.cardid = cardid;
	card.level = level;
	card.name = "card " + std::to_string(cardid);
	return card;
}

// Returned as a shared pointer so that a test can keep its own handle and compare identity or
// count owners after the card has been stored.
std::shared_ptr<Goods> Piece(uint32_t uid, uint32_t level)
{
	auto piece = std::make_shared<Goods>();
	piece->uid = uid;
	piece->level = level;
	return piece;
}

// Each mail carries exactly one attachment, so the number of rewards on a stored record shows how
// many messages were parsed into it. The item stays owned by the message.
Common::StPushInfo Mail(uint32_t idx, const char *title, const char *content)
{
	Common::StPushInfo msg;
	msg.set_idx(idx);
	msg.set_type(1);
	msg.set_title(title);
	msg.set_content(content);
	msg.add_items()->set_id(1001);
	return msg;
}

// Levels are written as pairs of level id and result: {101, 3} is level 101 with result 3.
LevelInfo Chapter(uint32_t copyid, uint32_t finished, std::vector<Levels> levels)
{
	LevelInfo info;
	info.copyid = copyid;
	info.finished = finished;
	info.levels = std::move(levels);
	return info;
}

// Both chapter maps follow one rule; each case names its own operations.
struct ChapterMap
{
	const char *name;
	std::function<void(const LevelInfo &)> add;
	std::function<LevelInfo(uint32_t)> find;
	// Both maps are references to the player's live maps, so sizes read after an add are current.
	// The second one is there to catch an add that lands in the wrong map.
	const std::map<uint32_t, LevelInfo> &map;
	const std::map<uint32_t, LevelInfo> &other;
};
}

TEST_F(PlayerCardFixture, LookupsOfAbsentKeysGiveEmptyRecords)
{
	// Fill every map under key 5 so a lookup that ignored its key would show.
	player.cardMap[5] = Card(5, 1001, 3);
	// The held card needs a weapon, or the null check on the absent card's pieces would prove
	// nothing.
	player.cardMap[5].weapon = Piece(50, 1);
	player.soulMap[5].soulid = 5;
	player.fubenMap[5] = Chapter(5, 1, {{501, 3}});
	player.fubenEliteMap[5] = Chapter(5, 1, {{10501, 3}});
	player.levelsMap[5].levelid = 5;
	player.cailiaoMap[5].uid = 5;
	player.equipMap[5].uid = 5;
	player.equipMap[5].id = 3001;

	// Reduces the different record types to the one id each carries, so a single loop can test
	// them. An id of 0 marks an empty record.
	struct Lookup
	{
		const char *name;
		std::function<uint32_t(uint32_t)> key;
	};
	const Lookup lookups[] = {
		{"FindCard", [this](uint32_t k) { return player.FindCard(k).idx; }},
		{"FindplayerSoul", [this](uint32_t k) { return player.FindplayerSoul(k).soulid; }},
		{"FindFuben", [this](uint32_t k) { return player.FindFuben(k).copyid; }},
		{"FindFubenElite", [this](uint32_t k) { return player.FindFubenElite(k).copyid; }},
		{"FindLevels", [this](uint32_t k) { return player.FindLevels(k).levelid; }},
		{"FindCailiao", [this](uint32_t k) { return player.FindCailiao(k).uid; }},
		{"FindEquip", [this](uint32_t k) { return player.FindEquip(k).uid; }},
	};
	for(const Lookup &lookup : lookups)
	{
		SCOPED_TRACE(lookup.name);
		EXPECT_EQ(lookup.key(5), 5u);
		EXPECT_EQ(lookup.key(6), 0u);
	}

	Cards none = player.FindCard(6);
	EXPECT_EQ(none.cardid, 0u);
	EXPECT_EQ(none.level, 0u);
	EXPECT_TRUE(none.name.empty() && none.icon.empty());
	EXPECT_FALSE(none.weapon || none.clothes || none.adder);
	EXPECT_TRUE(player.FindFuben(6).levels.empty());
	EXPECT_EQ(player.FindEquip(6).id, 0u);
	EXPECT_EQ(player.FindCailiao(6).id, 0u);
	// Looking up with the map's operator[] would have created an entry for 6 and made this 2.
	EXPECT_EQ(player.cardMap.size(), 1u) << "a lookup never inserts";
}

TEST_F(PlayerCardFixture, FoundCardIsACopySharingTheHeldPieces)
{
	Cards held = Card(5, 1001, 3);
	held.weapon = Piece(50, 1);
	player.updateCardInfo(held);

	// Copying a card copies its shared pointers but not the goods behind them. Level 99 therefore
	// stays in the copy, while level 7 on the weapon reaches the stored card.
	Cards found = player.FindCard(5);
	found.level = 99;
	found.weapon->level = 7;
	EXPECT_EQ(player.cardMap[5].level, 3u) << "the card itself is a copy";
	EXPECT_EQ(player.cardMap[5].weapon->level, 7u) << "its piece is shared";
}

TEST_F(PlayerCardFixture, UpdateCardInfoAddsOrReplacesByIdx)
{
	player.updateCardInfo(Card(5, 1001, 3));
	player.updateCardInfo(Card(2, 1002, 1));
	ASSERT_EQ(player.cardMap.size(), 2u);

	// The new card takes the card id of the card at idx 2, so a map keyed by card id instead of
	// idx would overwrite the wrong entry.
	Cards newer = Card(5, 1002, 20);
	newer.clothes = Piece(60, 2);
	player.updateCardInfo(newer);
	ASSERT_EQ(player.cardMap.size(), 2u) << "one card per idx";
	const Cards &stored = player.cardMap[5];
	EXPECT_EQ(stored.cardid, 1002u);
	EXPECT_EQ(stored.level, 20u);
	EXPECT_EQ(stored.name, "card 1002");
	EXPECT_EQ(stored.clothes, newer.clothes);
	EXPECT_EQ(player.cardMap[2].level, 1u) << "the other card is left alone";

	// Replacing with a card without pieces drops the old ones.
	player.updateCardInfo(Card(5, 1002, 21));
	EXPECT_EQ(player.cardMap[5].clothes, nullptr);
	// While the map still held the piece, the count would be 2.
	EXPECT_EQ(newer.clothes.use_count(), 1) << "the replaced card let its piece go";
}

TEST_F(PlayerCardFixture, RemoveCardErasesOnlyThatIdx)
{
	player.updateCardInfo(Card(5, 1001, 3));
	player.updateCardInfo(Card(6, 1001, 3));
	// Both held cards match this one in card id and level, yet idx 9 is absent, so nothing may go.
	player.removeCard(Card(9, 1001, 3));
	EXPECT_EQ(player.cardMap.size(), 2u);

	// Handing in the held card itself is the common call from a panel.
	player.cardMap[5].weapon = Piece(50, 1);
	// operator[] yields the stored element itself. A method taking it by reference loses its
	// argument with the erase, so the key must not be read from it afterwards.
	player.removeCard(player.cardMap[5]);
	EXPECT_EQ(player.cardMap.count(5), 0u);
	EXPECT_EQ(player.cardMap.count(6), 1u);
}

TEST_F(PlayerCardFixture, UpdateCardskillChangesOnlyTheGiftSkillOfAHeldCard)
{
	Cards held = Card(5, 1001, 3);
	held.giftsskill = 201;
	player.updateCardInfo(held);

	// Card id and level differ from the held card, so a full replacement would show up as 1002 and
	// 40.
	Cards given = Card(5, 1002, 40);
	given.giftsskill = 305;
	player.updateCardskill(given);
	EXPECT_EQ(player.cardMap[5].giftsskill, 305u);
	EXPECT_EQ(player.cardMap[5].cardid, 1001u);
	EXPECT_EQ(player.cardMap[5].level, 3u);

	// An idx that is not held is ignored, unlike updateCardInfo, which would insert it.
	given.idx = 9;
	player.updateCardskill(given);
	EXPECT_EQ(player.cardMap.count(9), 0u);
}

TEST_F(PlayerCardFixture, SoulsOfAKindAddToTheHeldStackAndAreTakenDownToNone)
{
	Soulcards first;
	first.soulid = 1004;
	first.num = 3;
	first.name = "first";
	player.AddSouls(first);
	Soulcards more = first;
	more.num = 4;
	more.name = "more";
	player.AddSouls(more);
	EXPECT_EQ(player.FindplayerSoul(1004).num, 7u);
	EXPECT_EQ(player.FindplayerSoul(1004).name, "first") << "the held stack keeps its texts";

	// The stack holds 7, and a plain 32-bit sum would wrap round to 6, so the addition has to stop
	// at the maximum.
	more.num = UINT32_MAX;
	player.AddSouls(more);
	EXPECT_EQ(player.FindplayerSoul(1004).num, UINT32_MAX) << "held at the top";

	EXPECT_FALSE(player.TakeSouls(1005, 1));
	// Taking all but two from a full stack leaves 2.
	EXPECT_TRUE(player.TakeSouls(1004, UINT32_MAX - 2));
	EXPECT_EQ(player.FindplayerSoul(1004).num, 2u);
	// Taking 5 from 2 still succeeds: the result tells that the stack was held, not that it
	// covered the amount. A stack that reaches zero loses its entry.
	EXPECT_TRUE(player.TakeSouls(1004, 5)) << "never below none";
	EXPECT_EQ(player.soulMap.count(1004), 0u);
}

TEST_F(PlayerCardFixture, AddChapterInsertsOrReplacesTheWholeProgress)
{
	const ChapterMap maps[] = {
		{"normal", [this](const LevelInfo &info) { player.AddFuben(info); },
			[this](uint32_t id) { return player.FindFuben(id); }, player.fubenMap, player.fubenEliteMap},
		{"elite", [this](const LevelInfo &info) { player.AddFubenElite(info); },
			[this](uint32_t id) { return player.FindFubenElite(id); }, player.fubenEliteMap, player.fubenMap},
	};
	for(const ChapterMap &m : maps)
	{
		SCOPED_TRACE(m.name);
		// Without this the elite round would find the normal round's chapters in its other map.
		// The references in the table stay valid because the reset keeps the same object.
		PlayerCard::Destroy();
		m.add(Chapter(1, 0, {{101, 3}, {102, 2}, {103, 0}}));
		m.add(Chapter(2, 0, {{201, 0}}));
		ASSERT_EQ(m.map.size(), 2u);
		EXPECT_TRUE(m.other.empty()) << "the other map is not touched";

		// Three levels shrink to one, and level 102 drops from result 2 to 1, so neither old
		// levels nor better results survive a replacement.
		m.add(Chapter(1, 1, {{102, 1}}));
		LevelInfo chapter = m.find(1);
		EXPECT_EQ(chapter.copyid, 1u);
		EXPECT_EQ(chapter.finished, 1u);
		ASSERT_EQ(chapter.levels.size(), 1u) << "replaced, not merged";
		EXPECT_EQ(chapter.levels[0].levelid, 102u);
		EXPECT_EQ(chapter.levels[0].result, 1u);
		EXPECT_EQ(m.find(2).levels.size(), 1u);
	}
}

TEST_F(PlayerCardFixture, ChapterCopyChangesNothingUntilStoredAgain)
{
	player.AddFuben(Chapter(1, 0, {{101, 0}}));
	LevelInfo chapter = player.FindFuben(1);
	// Level 101 is already in the copy and has its result changed, while 102 is appended, which
	// gives two levels and not three.
	chapter.addLevel(Levels{101, 3});
	chapter.addLevel(Levels{102, 0});
	EXPECT_EQ(player.FindFuben(1).levels.size(), 1u);
	EXPECT_EQ(player.FindFuben(1).levels[0].result, 0u);

	player.AddFuben(chapter);
	ASSERT_EQ(player.FindFuben(1).levels.size(), 2u);
	EXPECT_EQ(player.FindFuben(1).levels[0].result, 3u);
}

TEST_F(PlayerCardFixture, UpdateGoodsBagReplacesAHeldPieceAndNeverInserts)
{
	Goods held;
	held.uid = 50;
	held.id = 3001;
	held.level = 1;
	// Written straight into the maps because updateGoodsBag would not add a piece it does not
	// find.
	player.equipMap[50] = held;
	player.weaponMap[50] = held;

	Goods stranger = held;
	stranger.uid = 51;
	player.updateGoodsBag(stranger);
	EXPECT_EQ(player.equipMap.size(), 1u);
	EXPECT_EQ(player.FindEquip(51).uid, 0u);

	Goods stronger = held;
	stronger.level = 8;
	stronger.cardidx = 5;
	player.updateGoodsBag(stronger);
	EXPECT_EQ(player.FindEquip(50).level, 8u);
	EXPECT_EQ(player.FindEquip(50).cardidx, 5u);
	EXPECT_EQ(player.weaponMap[50].level, 1u) << "slot maps wait for the inventory's rebuild";
}

TEST_F(PlayerCardFixture, FirstMailOfAnIdxIsKept)
{
	player.AddshortMsg(Mail(31, "first", "kept"));
	player.AddshortMsg(Mail(32, "other", "also kept"));
	player.AddshortMsg(Mail(31, "second", "dropped"));
	ASSERT_EQ(player.emailMap.size(), 2u);
	EXPECT_EQ(player.emailMap[31].title, "first");
	EXPECT_EQ(player.emailMap[31].content, "kept");
	// Parsing adds to the rewards already present, so a repeated mail parsed into the held record
	// would give 2.
	EXPECT_EQ(player.emailMap[31].rewards.size(), 1u) << "the dropped mail adds no attachment";
	EXPECT_EQ(player.emailMap[32].title, "other");
}

TEST_F(PlayerCardFixture, FoundMailIsTheStoredRecord)
{
	player.AddshortMsg(Mail(31, "title", "text"));
	EXPECT_EQ(player.FindEmail(30), nullptr);
	// Unlike the card finder, this returns a pointer into the map, null when absent. It must not
	// be used after the mail is removed or the mails are cleaned.
	PushInfo *mail = player.FindEmail(31);
	ASSERT_NE(mail, nullptr);
	mail->open = 1;
	mail->title = "changed";
	EXPECT_EQ(player.emailMap[31].open, 1u);
	EXPECT_EQ(player.emailMap[31].title, "changed");
}

TEST_F(PlayerCardFixture, MailIsMarkedReadRemovedAndCleaned)
{
	player.AddshortMsg(Mail(31, "a", "a"));
	player.AddshortMsg(Mail(32, "b", "b"));
	player.AddshortMsg(Mail(33, "c", "c"));

	player.UpdateshortMsg(32);
	player.UpdateshortMsg(40);
	EXPECT_EQ(player.emailMap[32].open, 1u);
	EXPECT_EQ(player.emailMap[31].open, 0u);
	EXPECT_EQ(player.emailMap.count(40), 0u) << "marking an absent mail adds none";

	player.RemoveEmail(31);
	player.RemoveEmail(40);
	EXPECT_EQ(player.emailMap.size(), 2u);
	EXPECT_EQ(player.FindEmail(31), nullptr);

	player.CleanEmail();
	EXPECT_TRUE(player.emailMap.empty());
	player.AddshortMsg(Mail(32, "refilled", "b"));
	EXPECT_EQ(player.emailMap[32].title, "refilled") << "a cleaned idx takes the new mail";
}

TEST_F(PlayerCardFixture, EachSignInBringsItsRolesOwnClaimedEvents)
{
	// Hides the fixture's member of the same name; both refer to the one instance.
	PlayerCard &player = *PlayerCard::GetAttribute();
	Common::MsgUserLoginRsp first;
	first.add_huodongs(19);
	first.add_huodongs(4);
	player.TakeLogin(first);
	EXPECT_EQ(player.huodongs, (std::vector<uint32_t>{19, 4}));

	// Another role of the same run has claimed nothing: the first-recharge
	// gift is its to claim.
	player.TakeLogin(Common::MsgUserLoginRsp());
	// The login reply has to replace the list even when it brings none; appending would leave 19
	// and 4 in place.
	EXPECT_TRUE(player.huodongs.empty());
}

TEST_F(PlayerCardFixture, DestroyStartsANewPlayer)
{
	player.level = 30;
	player.name = "role";
	player.energy = PlayerCard::EnergyCap;
	player.huodongs.push_back(4);
	player.updateCardInfo(Card(5, 1001, 3));
	player.AddshortMsg(Mail(31, "a", "a"));
	player.AddFubenElite(Chapter(1001, 0, {}));

	PlayerCard::Destroy();
	// Reading through the old reference below is valid only because the object is reset and not
	// freed.
	EXPECT_EQ(PlayerCard::GetAttribute(), &player) << "still the one instance";
	EXPECT_EQ(player.level, 0u);
	EXPECT_EQ(player.energy, 0u);
	EXPECT_TRUE(player.name.empty());
	EXPECT_TRUE(player.huodongs.empty());
	EXPECT_TRUE(player.cardMap.empty());
	EXPECT_TRUE(player.emailMap.empty());
	EXPECT_TRUE(player.fubenEliteMap.empty());
}
