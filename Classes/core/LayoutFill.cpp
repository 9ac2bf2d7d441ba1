/*
 * Fills the widgets of a loaded layout, finding them by name and skipping the job when one is
 * absent. The helpers that take a name go through Find, which alone decides whether a miss is
 * logged, and the overloads without a file just pass it a null one. Offer, ShowQuality and the
 * label form of SetText work on widgets the caller already holds. Nothing is remembered between
 * calls, so a panel has to call again when the data behind a label changes.
 */
#include "Classes/core/LayoutFill.h"

#include "Classes/core/CardLooks.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/SystemLayer.h"
#include "Classes/core/util.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace LayoutFill {

eng::Widget *Find(eng::Widget *root, const std::string &name, const char *file)
{
	eng::Widget *found = root ? root->findByName(name) : nullptr;
	// A null root ends up here too and is logged like an absent widget. A widget that exists but
	// is of another kind does not: the typed Find then returns null without a log line.
	if(!found && file)
		eng::log("%s has no \"%s\"", file, name.c_str());
	return found;
}

void SetText(eng::Widget *root, const std::string &name, const std::string &text, const char *file)
{
	SetText(Find<eng::Text>(root, name, file), text);
}

void SetText(eng::Widget *root, const std::string &name, const std::string &text, const eng::Color3B &colour,
	const char *file)
{
	if(auto *label = Find<eng::Text>(root, name, file))
	{
		label->setText(text);
		label->setColor(colour);
	}
}

void SetText(eng::Widget *root, const std::string &name, const std::string &text)
{
	SetText(root, name, text, nullptr);
}

void SetText(eng::Text *label, const std::string &text)
{
	if(label)
		label->setText(text);
}

void SetImage(eng::Widget *root, const std::string &name, const std::string &path, const char *file)
{
	// Leaving before the look-up means that an absent widget is not logged for an empty path.
	if(path.empty())
		return;
	if(auto *image = Find<eng::ImageView>(root, name, file))
		image->loadTexture(path);
}

void SetImage(eng::Widget *root, const std::string &name, const std::string &path)
{
	SetImage(root, name, path, nullptr);
}

void Show(eng::Widget *root, const std::string &name, bool shown, const char *file)
{
	if(eng::Widget *widget = Find(root, name, file))
		widget->setVisible(shown);
}

void Offer(eng::Widget *widget, bool offered)
{
	if(!widget)
		return;
	// Visibility and touches change together here, whereas Show changes visibility alone.
	widget->setVisible(offered);
	widget->setTouchEnabled(offered);
}

eng::Widget *OnTap(eng::Widget *root, const std::string &name, const char *file, eng::Widget::TapListener handler)
{
	eng::Widget *widget = Find(root, name, file);
	// Without the widget the handler is dropped, so the tap does nothing; callers can tell by the
	// null they get back.
	if(widget)
		widget->addTapListener(std::move(handler));
	return widget;
}

eng::Widget *OnTap(eng::Widget *root, const std::string &name, eng::Widget::TapListener handler)
{
	return OnTap(root, name, nullptr, std::move(handler));
}

void Notice(const std::string &key)
{
	SystemLayer::GetInstance()->MsgBox(key, NetManager::NoticeTitle);
}

void ShowBalances(eng::Widget *root, const char *file)
{
	const PlayerCard *player = PlayerCard::GetAttribute();
	// The names cross over: the field money belongs in label_gold and the field gold in
	// label_copper. Pairing them by name would swap the two balances.
	SetText(root, "label_gold", util::toString(player->money), file);
	SetText(root, "label_copper", util::toString(player->gold), file);
}

void ShowQuality(int quality, eng::ImageView *frame, eng::Text *qualityLabel, eng::Text *nameLabel)
{
	const CardLooks::ItemLook *look = CardLooks::ItemLookOf(quality);
	// Returning before any widget is touched keeps a row from being half changed. A row filled
	// earlier therefore keeps its previous quality's look.
	if(!look)
		return;
	if(frame)
		frame->loadTexture(look->frame);
	if(qualityLabel)
	{
		qualityLabel->setText(LanguageConfig::GetInstance()->FindLang(look->nameKey));
		qualityLabel->setColor(look->colour);
	}
	if(nameLabel)
		nameLabel->setColor(look->colour);
}

} // namespace LayoutFill
