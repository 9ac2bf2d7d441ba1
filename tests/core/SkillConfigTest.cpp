/*
 * Reads one skill from the fixture tables to check that texts and numbers arrive intact, a
 * negative number included, and that an unknown id gives a record with id 0 and empty texts.
 */
#include "Classes/core/SkillConfig.h"

#include "tests/core/TableFixture.h"

using SkillFixture = TableFixture;

TEST_F(SkillFixture, ReadsNumbersAsIntAndAbsentIdsAsEmpty)
{
	UseFixture("tables");
	ASSERT_TRUE(SkillConfig::GetInstance()->init());
	Skills skill = SkillConfig::GetInstance()->FindItem(101);
	EXPECT_EQ(skill.skill_name, "青云斩");
	EXPECT_EQ(skill.skill_texture, 3);
	EXPECT_EQ(skill.hit_music, "hit3.mp3");
	EXPECT_EQ(skill.rate, 100);
	EXPECT_EQ(skill.num, -1);
	EXPECT_EQ(skill.add_per, 8);
	EXPECT_EQ(skill.skill_des, "对单体造成120%伤害");

	Skills missing = SkillConfig::GetInstance()->FindItem(102);
	EXPECT_EQ(missing.skill_id, 0);
	EXPECT_TRUE(missing.icon.empty() && missing.name_icon.empty() && missing.atk_music.empty());
}
