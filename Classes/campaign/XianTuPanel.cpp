/*
 * Builds the chapter map from two sources: the chapter table gives the rows, and the player's
 * fubenMap says which of them are open. The build order matters: addChapters creates each row
 * locked and named by its id, openChapters finds rows by that name and unlocks them, and
 * scrollToNewest needs the content height set by addChapters. A tap on an open chapter stores its
 * id in XianTuLogic before the level select is created, since that screen reads it from there.
 */
#include "Classes/campaign/XianTuPanel.h"

#include "Classes/campaign/SelectLevels.h"
#include "Classes/campaign/XianTuLogic.h"
#include "Classes/campaign/campaignUi.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/LevelConfig.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/ResPaths.h"
#include "Classes/core/util.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include <algorithm>

XianTuPanel::XianTuPanel() = default;
XianTuPanel::~XianTuPanel() = default;

bool XianTuPanel::initWithTag(int tag)
{
	if(!CommonLayer::initWithTag(tag))
		return false;
	rootLayout = LoadPanelLayout(*guiLayer, LayoutFile, [this](eng::Widget *sender) { ClosePanel(sender); });
	// Without the layout the panel still counts as created, only with nothing to fill.
	if(!rootLayout)
		return true;

	showPlayerValues();
	if(auto *column = LayoutFill::Find<eng::ScrollView>(rootLayout, "scroll_check_point", LayoutFile))
	{
		addChapters(*column);
		openChapters(*column);
		scrollToNewest(*column);
	}
	NewPlayer::ShowOnRunningScene();
	return true;
}

void XianTuPanel::showPlayerValues()
{
	LayoutFill::ShowBalances(rootLayout, LayoutFile);
	if(auto *label = LayoutFill::Find<eng::Text>(rootLayout, "label_energy", LayoutFile))
	{
		label->setText(util::toString(PlayerCard::GetAttribute()->energy));
		label->setColor(eng::Color3B(255, 255, 255));
	}
}

void XianTuPanel::addChapters(eng::ScrollView &column)
{
	eng::RefPtr<eng::Widget> chapter = eng::LayoutReader::loadFromFile(ChapterFile);
	if(!chapter)
		return;

	// The column grows with the table, so a chapter past the twentieth is
	// still inside it; the first chapter is always at the top.
	const std::vector<const Level *> chapters = LevelConfig::GetInstance()->ChaptersOf(Level::NormalChapter);
	// Three chapters still give 20 rows and a content height of 2800; 25 chapters give 25 rows and
	// 3500.
	const int rows = std::max(MinChapterRows, static_cast<int>(chapters.size()));
	column.setInnerContainerSize(eng::Size(ColumnWidth, ChapterHeight * static_cast<float>(rows)));
	int j = 0;
	for(const Level *row : chapters)
	{
		++j;
		eng::RefPtr<eng::Widget> item = chapter->clone();
		item->setName(ItemName(static_cast<uint32_t>(row->id)));
		// Positions count upwards from the bottom of the content, so the first chapter gets the
		// highest one: with 20 rows it sits at 140 * 19 = 2660 and the second at 2520.
		item->setPosition(0, ChapterHeight * static_cast<float>(rows - j));
		if(auto *name = LayoutFill::Find<eng::ImageView>(item, "img_fbs_name", ChapterFile))
			name->loadTexture(ResPaths::LevelNameIconFolder + row->map + ".png");
		if(auto *level = LayoutFill::Find<eng::Text>(item, "label_level", ChapterFile))
			level->setText(util::toString(row->min_lv));
		if(auto *picture = LayoutFill::Find<eng::ImageView>(item, "fubentu", ChapterFile))
		{
			picture->loadTexture(ResPaths::LevelIconFolder + row->map + "lock.png");
			// The listener is attached to locked pictures too, but touch stays off until
			// openChapters finds progress for the chapter.
			picture->setTouchEnabled(false);
			picture->setUserText(util::toString(row->id));
			picture->addTapListener([this](eng::Widget *sender) { ShowLevels(sender); });
		}
		column.addChild(item);
	}
}

void XianTuPanel::openChapters(eng::ScrollView &column)
{
	for(const auto &entry : PlayerCard::GetAttribute()->fubenMap)
	{
		// A chapter the map does not show (not a normal chapter of the table)
		// is passed over; the chapters after it still open.
		eng::Widget *item = column.findByName(ItemName(entry.first));
		if(!item)
		{
			eng::log("XianTuPanel: progress of chapter %u, which the map does not show", entry.first);
			continue;
		}
		const Level row = LevelConfig::GetInstance()->FindItem(entry.first);
		if(auto *picture = LayoutFill::Find<eng::ImageView>(item, "fubentu", ChapterFile))
		{
			picture->loadTexture(ResPaths::LevelIconFolder + row.map + ".png");
			picture->setTouchEnabled(true);
			picture->setUserText(util::toString(entry.first));
		}
		if(auto *progress = LayoutFill::Find<eng::Text>(item, "label_progress", ChapterFile))
			progress->setText(LanguageConfig::GetInstance()->FindLang(entry.second.finished == 1 ? "PASS" : "NOT_PASS"));
	}
}

// Puts the last opened chapter at the top of the view, or stops at the end of the content when too
// little is left below it. It treats the opened chapters as one block from the top, so it needs
// only their number.
void XianTuPanel::scrollToNewest(eng::ScrollView &column)
{
	// Offsets count from the top of the content, which is where it starts.
	const float view = column.getContentSize().height;
	const float content = column.getInnerContainerSize().height;
	const float top = view - content;
	column.setInnerContainerPosition(eng::Vec2(0, top));
	const float opened = ChapterHeight * static_cast<float>(PlayerCard::GetAttribute()->fubenMap.size());
	// When the opened chapters all fit in the view, the column stays at its top.
	if(view >= opened)
		return;
	// With a view of 700 and content of 2800, top is -2100. Seven opened chapters take 980, so
	// down is 840 and the position -1260. Eighteen take 2520 and leave 280, less than a view, so
	// down is 2100 and the position 0, the end of the column.
	const float down = content - opened < view ? content - view : opened - ChapterHeight;
	column.setInnerContainerPosition(eng::Vec2(0, top + down));
}

void XianTuPanel::ShowLevels(eng::Widget *sender)
{
	if(!sender)
		return;
	const uint32_t copyId = util::toUint(sender->getUserText());
	// Has to be set before Levelsitems, which ignores its argument.
	XianTuLogic::GetInstance()->currentCopyId = copyId;
	Levelsitems(copyId);
}

void XianTuPanel::Levelsitems(uint32_t)
{
	// The level select reads the current chapter while it builds.
	eng::Scene *scene = eng::Director::getInstance().getRunningScene();
	eng::RefPtr<SelectLevels> levels = CommonLayer::createWithTag<SelectLevels>(LAYER_SELECT_LEVELS);
	if(scene && levels)
		scene->addChild(levels.get(), LevelSelectZ);
}

void XianTuPanel::ClosePanel(eng::Widget *)
{
	// The layout goes and the hub is shown while the panel's members can still be used; after
	// closeLayer they may not be.
	if(rootLayout)
		rootLayout->removeFromParentAndCleanup(true);
	Hub::ShowRunningHub();
	// May free the panel: the last thing it does.
	closeLayer();
}
