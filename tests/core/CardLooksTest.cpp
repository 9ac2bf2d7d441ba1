/*
 * Checks how a quality from 1 to 4 or a race from 1 to 5 becomes image paths, a packed colour and
 * a label, and what values outside those ranges give. Colours are unpacked byte by byte, and the
 * item screens are compared with the card lookups they share.
 */
#include "Classes/core/CardLooks.h"

#include "Classes/core/LanguageConfig.h"
#include "tests/core/TableFixture.h"

using CardLooksFixture = TableFixture;

TEST_F(CardLooksFixture, QualitiesAndRacesLookUpTheirRowsAndFallBackOutsideThem)
{
	// The search root must be set before the language table is loaded from it.
	eng::FileUtils::getInstance().setSearchRoots({std::string(SOURCE_ROOT) + "/resources"});
	ASSERT_TRUE(LanguageConfig::GetInstance()->init("zh-cn"));

	// One value is tried as both quality and race, so row 5 has a race icon but no quality look.
	struct Case
	{
		int value;
		const char *frame, *background;
		uint32_t colour;
		const char *name, *raceIcon;
	};
	// Outside the range the frame path is the bare folder, while the other lookups give an empty
	// text or 0.
	const Case cases[] = {
		{0, "ui/common/", "", 0, "", ""},
		{1, "ui/common/pic_cardbox_gray.png", "ui/recruit/card-box-4.png", 10061943, "普通", "ui/common/pic_dun.png"},
		{2, "ui/common/pic_cardbox_green.png", "ui/recruit/card-box-3.png", 255 * 256, "精良", "ui/common/pic_zhan.png"},
		{3, "ui/common/pic_cardbox_blue.png", "ui/recruit/card-box-2.png", 255 * 65536, "卓越", "ui/common/pic_chi.png"},
		{4, "ui/common/pic_cardbox_red.png", "ui/recruit/card-box-1.png", 230 + 230 * 65536, "传说", "ui/common/pic_fa.png"},
		{5, "ui/common/", "", 0, "", "ui/common/pic_liao.png"},
		{6, "ui/common/", "", 0, "", ""},
		{-1, "ui/common/", "", 0, "", ""},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.value);
		EXPECT_EQ(CardLooks::GetIconFramePath(c.value), c.frame);
		EXPECT_EQ(CardLooks::getCardbgPath(c.value), c.background);
		EXPECT_EQ(CardLooks::GetColorByQuality(c.value), c.colour);
		EXPECT_EQ(CardLooks::GetChinese(c.value), c.name);
		EXPECT_EQ(CardLooks::GetIconPath(c.value), c.raceIcon);
	}
}

TEST(CardLooks, UnpacksLowByteRedThenGreenThenBlue)
{
	// 10061943 is 119 + 136 * 256 + 153 * 65536.
	EXPECT_EQ(CardLooks::Unpack(CardLooks::GetColorByQuality(1)), eng::Color3B(119, 136, 153));
	EXPECT_EQ(CardLooks::Unpack(CardLooks::GetColorByQuality(4)), eng::Color3B(230, 0, 230));
	EXPECT_EQ(CardLooks::Unpack(0x00abcdefu), eng::Color3B(0xef, 0xcd, 0xab));
}

TEST(CardLooks, ItemScreensShareTheFramesButShowTheTopQualityInMagenta)
{
	for(int quality = 1; quality <= 4; ++quality)
	{
		SCOPED_TRACE(quality);
		const CardLooks::ItemLook *look = CardLooks::ItemLookOf(quality);
		ASSERT_NE(look, nullptr);
		EXPECT_EQ(look->frame, CardLooks::GetIconFramePath(quality));
		// Quality 4 is left out because its colours differ: 230, 0, 230 on cards and 255, 0, 255
		// here.
		if(quality < 4)
		{
			EXPECT_EQ(look->colour, CardLooks::Unpack(CardLooks::GetColorByQuality(quality)));
		}
	}
	EXPECT_EQ(CardLooks::ItemLookOf(4)->colour, eng::Color3B(255, 0, 255));
	for(int other : {0, 5, -3})
		EXPECT_EQ(CardLooks::ItemLookOf(other), nullptr);
}
