/*
 * Loads fixture tables of materials, equipment and strengthening steps through three config
 * singletons, and checks the values read and the answer for an id that is not there. Each test
 * calls UseFixture before init, because init reads from the folder chosen there.
 */
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/UpEquipConfig.h"

#include "tests/core/TableFixture.h"

using ItemFixture = TableFixture;

TEST_F(ItemFixture, ItemsReadHexForIntAndUnsigned)
{
	UseFixture("tables");
	ASSERT_TRUE(CailiaoItemsConfig::GetInstance()->init());
	CailiaoItem energy = CailiaoItemsConfig::GetInstance()->FindItem(1001);
	EXPECT_EQ(energy.name, "体力丹");
	// 31 is 1 * 16 + 15, the value of hex 1F. num and gold are signed and type below is unsigned,
	// so both kinds of field are covered.
	EXPECT_EQ(energy.num, 31);
	EXPECT_EQ(energy.gold, 31);
	EXPECT_NE(energy.use_able, 0u);
	CailiaoItem stone = CailiaoItemsConfig::GetInstance()->FindItem(1002);
	EXPECT_EQ(stone.type, 31u);
	EXPECT_EQ(stone.use_able, 0u);
	// A lookup by value cannot return null; id 0 marks an item that was not found.
	EXPECT_EQ(CailiaoItemsConfig::GetInstance()->FindItem(5).id, 0);
}

TEST_F(ItemFixture, EquipmentPointerLookupIsNullWhereCopyIsDefault)
{
	UseFixture("tables");
	GoodsItemsConfig &goods = *GoodsItemsConfig::GetInstance();
	ASSERT_TRUE(goods.init());
	const GoodsItems *sword = goods.FindGoodsById(3001);
	ASSERT_NE(sword, nullptr);
	EXPECT_EQ(sword->name, "玄铁剑");
	EXPECT_EQ(sword->max_lv, 40);
	EXPECT_EQ(sword->atk_add, 6);
	EXPECT_EQ(goods.FindGoods(3002).def_add, 4);

	// The pointer lookup must be checked for null before use, whereas FindGoods hands out an empty
	// copy with id 0.
	EXPECT_EQ(goods.FindGoodsById(3999), nullptr);
	GoodsItems missing = goods.FindGoods(3999);
	EXPECT_EQ(missing.id, 0);
	EXPECT_TRUE(missing.name.empty() && missing.icon.empty() && missing.desc.empty());
}

TEST_F(ItemFixture, StrengtheningAboveTheLastLevelIsZero)
{
	UseFixture("tables");
	ASSERT_TRUE(UpEquipConfig::GetInstance()->init());
	UpEquip second = UpEquipConfig::GetInstance()->FindItem(2);
	EXPECT_EQ(second.weapon, 200);
	EXPECT_EQ(second.clothes, 160);
	EXPECT_EQ(second.adder, 240);
	// The fixture ends at level 2. Level 3 gives a default row, so its amounts add nothing and
	// level 0 tells that it was missing.
	UpEquip beyond = UpEquipConfig::GetInstance()->FindItem(3);
	EXPECT_EQ(beyond.level, 0);
	EXPECT_EQ(beyond.weapon + beyond.clothes + beyond.adder, 0);
}
