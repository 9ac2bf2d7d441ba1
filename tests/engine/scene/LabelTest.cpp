/*
 * Checks the size and the displayed text of the two text nodes. Label uses its text area if one is
 * given and otherwise estimates from characters and lines, while LabelAtlas counts the characters
 * that have a cell in its image.
 */
#include "engine/scene/Label.h"

#include "engine/scene/LabelAtlas.h"
#include "tests/engine/scene/DirectorFixture.h"
#include "tests/engine/scene/ResourceDir.h"

#include <gtest/gtest.h>

namespace {

class LabelTest : public DirectorFixture
{
protected:
	ResourceDir resources;
};

} // namespace

TEST_F(LabelTest, TextAreaOrEstimateGivesTheSize)
{
	struct Case { const char *text; eng::Size dimensions; eng::Size size; const char *why; };
	// At font size 40 a narrow character is 20 wide and a wide one 40. "ab\nc" is as wide as its
	// longest line, 2 x 20 = 40, and two lines of 40 make it 80 high.
	const Case cases[] = {
		{"0%", {}, {40, 40}, "narrow characters: half the font size each"},
		{"\xe4\xbb\x99\xe5\x89\x91", {}, {80, 40}, "two wide characters of three bytes each"},
		{"ab\nc", {}, {40, 80}, "lines stack"},
		{"anything", {300, 400}, {300, 400}, "a text area wins"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		eng::RefPtr<eng::Label> label = eng::Label::create(c.text, "Helvetica-Bold", 40, c.dimensions);
		EXPECT_EQ(label->getContentSize(), c.size);
		EXPECT_EQ(label->getString(), c.text);
	}
}

TEST_F(LabelTest, DigitAtlasSkipsCharactersWithoutACell)
{
	resources.writePng("fs_hurtNumber.png", 200, 24); // ten cells of 20 x 24
	struct Case { const char *text; const char *shown; float width; };
	// Cells start at '0', so ten of them cover '0' to '9'. '-' lies before that range and ':' just
	// after it, so "9:0" shows two digits, 2 x 20 = 40 wide. Empty text keeps the cell height.
	const Case cases[] = {{"1234", "1234", 80}, {"-56", "56", 40}, {"9:0", "90", 40}, {"", "", 0}};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.text);
		eng::RefPtr<eng::LabelAtlas> label = eng::LabelAtlas::create(c.text, "fs_hurtNumber.png", 20, 24, '0');
		EXPECT_EQ(label->getDisplayedString(), c.shown);
		EXPECT_EQ(label->getContentSize(), eng::Size(c.width, 24));
	}
}

TEST_F(LabelTest, DigitAtlasWithoutImageOrCellSizeDrawsNothing)
{
	resources.writePng("digits.png", 200, 24);
	EXPECT_EQ(eng::LabelAtlas::create("12", "none.png", 20, 24, '0')->getDisplayedString(), "");
	EXPECT_EQ(eng::LabelAtlas::create("12", "digits.png", 0, 24, '0')->getGlyphCount(), 0);
	EXPECT_EQ(eng::LabelAtlas::create("12", "digits.png", 0, 24, '0')->getDisplayedString(), "");
}
