/*
 * Fills one Soulcards record from a message whose soul id has no table row; only the count can
 * come from the message.
 */
#include "Classes/core/Soulcards.h"

#include "tests/core/ModelFixture.h"

#include "Data.Struct.pb.h"

namespace {
using SoulcardsFixture = ModelFixture;
}

TEST_F(SoulcardsFixture, KindMissingFromTheTableKeepsTheCountWithEmptyTexts)
{
	Common::StCardSoul msg;
	msg.set_soulid(4242);
	msg.set_num(25);
	Soulcards unknown;
	unknown.paseMsg(msg);
	EXPECT_EQ(unknown.num, 25u);
	EXPECT_TRUE(unknown.name.empty() && unknown.icon.empty());
	EXPECT_EQ(unknown.quality, 0u);
}
