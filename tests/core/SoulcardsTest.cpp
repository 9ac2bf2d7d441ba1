#include "Classes/core/Soulcards.h"

#include "tests/core/ModelFixture.h"

#include "Data.Struct.pb.h"

namespace {
using SoulcardsFixture = ModelFixture;
}

TEST_F(SoulcardsFixture, JoinsTheCardTableRowOfItsKind)
{
	Common::StCardSoul msg;
	msg.set_soulid(1001);
	msg.set_num(25);
	Soulcards souls;
	souls.paseMsg(msg);
	EXPECT_EQ(souls.soulid, 1001u);
	EXPECT_EQ(souls.num, 25u);
	EXPECT_EQ(souls.name, "青云剑客");
	EXPECT_EQ(souls.level, 1u);
	EXPECT_EQ(souls.race, 2u);
	EXPECT_EQ(souls.quality, 3u);
	EXPECT_EQ(souls.icon, "card1001");

	msg.set_soulid(4242);
	Soulcards unknown;
	unknown.paseMsg(msg);
	EXPECT_EQ(unknown.num, 25u);
	EXPECT_TRUE(unknown.name.empty() && unknown.icon.empty());
	EXPECT_EQ(unknown.quality, 0u);
}
