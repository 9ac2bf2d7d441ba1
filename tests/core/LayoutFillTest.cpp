#include "Classes/core/LayoutFill.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// A row as a layout gives it: a frame, a quality caption and a name label.
struct Row
{
	eng::RefPtr<eng::Widget> root = eng::Widget::create();
	eng::RefPtr<eng::ImageView> frame = eng::ImageView::create("ui/layout_frame.png");
	eng::RefPtr<eng::Text> quality = eng::Text::create("layout quality", "", 20);
	eng::RefPtr<eng::Text> name = eng::Text::create("layout name", "", 20);

	Row()
	{
		frame->setName("img_frame");
		quality->setName("label_quality");
		quality->setColor(eng::Color3B(1, 2, 3));
		name->setName("label_name");
		name->setColor(eng::Color3B(4, 5, 6));
		root->addChild(frame.get());
		root->addChild(quality.get());
		root->addChild(name.get());
	}
};

// The widgets the rows create are the pool's until it drains.
class LayoutFillTest : public ::testing::Test
{
protected:
	void TearDown() override { eng::AutoreleasePool::getInstance().drainAll(); }
};

TEST_F(LayoutFillTest, AMissingWidgetIsLoggedWithItsLayoutAndSkipped)
{
	Row row;
	eng::LogCapture log;
	EXPECT_EQ(LayoutFill::Find(row.root, "label_gone", "row.json"), nullptr);
	EXPECT_TRUE(log.contains("row.json has no \"label_gone\"")) << testing::PrintToString(log.lines());
	// A widget of another kind is no label.
	EXPECT_EQ(LayoutFill::Find<eng::Text>(row.root, "img_frame", "row.json"), nullptr);
	EXPECT_EQ(LayoutFill::Find(nullptr, "label_name", "row.json"), nullptr);

	log.clear();
	LayoutFill::SetText(row.root, "label_gone", "text", "row.json");
	LayoutFill::OnTap(row.root, "btn_gone", "row.json", [](eng::Widget *) {});
	EXPECT_EQ(log.lines().size(), 2u) << testing::PrintToString(log.lines());

	// The quiet forms skip it without a line.
	log.clear();
	LayoutFill::SetText(row.root, "label_gone", "text");
	LayoutFill::SetImage(row.root, "img_gone", "ui/other.png");
	EXPECT_EQ(LayoutFill::OnTap(row.root, "btn_gone", [](eng::Widget *) {}), nullptr);
	EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());

	LayoutFill::SetText(row.root, "label_name", "filled", eng::Color3B(9, 9, 9), "row.json");
	EXPECT_EQ(row.name->getText(), "filled");
	EXPECT_EQ(row.name->getColor(), eng::Color3B(9, 9, 9));
}

TEST_F(LayoutFillTest, AnEmptyImagePathKeepsTheLayoutsTexture)
{
	Row row;
	eng::LogCapture log;
	LayoutFill::SetImage(row.root, "img_frame", "", "row.json");
	EXPECT_EQ(row.frame->getDisplayImage(), "ui/layout_frame.png");
	// Nothing is looked up for it, so a missing image is no fault either.
	LayoutFill::SetImage(row.root, "img_gone", "", "row.json");
	EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());

	LayoutFill::SetImage(row.root, "img_frame", "ui/other.png", "row.json");
	EXPECT_EQ(row.frame->getDisplayImage(), "ui/other.png");
}

TEST_F(LayoutFillTest, AQualityOutsideOneToFourLeavesTheRowAsItsLayoutHasIt)
{
	for(int quality : {-1, 0, 5, 100})
	{
		SCOPED_TRACE(quality);
		Row row;
		LayoutFill::ShowQuality(quality, row.frame, row.quality, row.name);
		EXPECT_EQ(row.frame->getDisplayImage(), "ui/layout_frame.png");
		EXPECT_EQ(row.quality->getText(), "layout quality");
		EXPECT_EQ(row.quality->getColor(), eng::Color3B(1, 2, 3));
		EXPECT_EQ(row.name->getColor(), eng::Color3B(4, 5, 6));
	}
	// Inside it every widget given takes the look; a missing one is skipped.
	Row row;
	LayoutFill::ShowQuality(2, row.frame, nullptr, row.name);
	EXPECT_EQ(row.frame->getDisplayImage(), "ui/common/pic_cardbox_green.png");
	EXPECT_EQ(row.quality->getText(), "layout quality");
	EXPECT_EQ(row.name->getColor(), eng::Color3B(0, 255, 0));
}

TEST_F(LayoutFillTest, AnOfferedWidgetShowsAndTakesTouchesAndAWithdrawnOneNeither)
{
	Row row;
	LayoutFill::Offer(row.frame, false);
	EXPECT_FALSE(row.frame->isVisible());
	EXPECT_FALSE(row.frame->isTouchEnabled());
	LayoutFill::Offer(row.frame, true);
	EXPECT_TRUE(row.frame->isVisible());
	EXPECT_TRUE(row.frame->isTouchEnabled());
	// Show leaves touches alone.
	LayoutFill::Show(row.root, "img_frame", false, "row.json");
	EXPECT_FALSE(row.frame->isVisible());
	EXPECT_TRUE(row.frame->isTouchEnabled());
	LayoutFill::Offer(nullptr, true);
}

} // namespace
