/*
 * Builds the recruiting screen in a layer of its own on the hub and plays the reveals over it. The
 * panel keeps no draw data: countdowns and drawn cards or souls live in PubLogic, which the
 * one-second tick lowers and the reveals read. A tap on a draw button goes through draw to
 * PubLogic, whose reply handler finds the panel again with FindOn and calls openRecrut or
 * openRecruitSoul. PubLogic therefore has to fill its countdowns before OpenOn, and its drawn
 * lists before a reveal.
 */
#include "Classes/cards/PubPanel.h"

#include "Classes/cards/PartnerLogic.h"
#include "Classes/cards/PubLogic.h"
#include "Classes/core/CardLooks.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/util.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include <algorithm>

namespace {

// Both name tables are indexed by kind - 1, and the handlers in init follow the same order.
constexpr const char *CountdownNames[PubLogic::DrawKinds] = {"label_time_bai", "lb_qiantime", "lb_wantime"};
constexpr const char *DrawButtons[PubLogic::DrawKinds] = {"btn_zhaomu", "btn_zhaomu2", "btn_zhaomu3"};
// A full turn per second, so each repeat starts at the angle where the last one began.
constexpr float FlashSeconds = 1.0f;
constexpr float FlashDegrees = 360;

// A reveal loaded into its layer, in place of the one shown before, with
// its image `flash` turning once a second for as long as it shows; null
// when the file cannot be read.
eng::RefPtr<eng::Widget> ShowReveal(eng::WidgetLayer *layer, eng::RefPtr<eng::Widget> &shown, const char *file,
	const char *flash)
{
	// The old reveal goes even when the new file then fails to load, which leaves `shown` null.
	if(shown)
		shown->removeFromParent();
	shown = eng::LayoutReader::loadFromFile(file);
	if(!shown || !layer)
		return nullptr;
	layer->addWidget(shown);
	if(eng::Widget *turning = LayoutFill::Find(shown, flash, file))
		turning->runAction(eng::RepeatForever::create(eng::RotateBy::create(FlashSeconds, FlashDegrees)));
	return shown;
}

} // namespace

PubPanel *PubPanel::OpenOn(Hub &hub)
{
	// FindOn searches by this tag, so an old layer has to go before the new one takes it.
	if(eng::Node *old = hub.getChildByTag(LayerTag))
		old->removeFromParent();
	eng::RefPtr<eng::WidgetLayer> layer = eng::WidgetLayer::create();
	eng::RefPtr<PubPanel> panel = eng::Node::make<PubPanel>();
	if(!layer || !panel)
		return nullptr;
	hub.addChild(layer, 0, LayerTag);
	layer->addWidget(panel, PanelZ);
	return panel;
}

PubPanel *PubPanel::FindOn(eng::Node *hub)
{
	eng::Node *layer = hub ? hub->getChildByTag(LayerTag) : nullptr;
	if(!layer)
		return nullptr;
	for(eng::Node *child : layer->getChildren())
		if(auto *panel = dynamic_cast<PubPanel *>(child))
			return panel;
	return nullptr;
}

PubPanel::PubPanel()
{
	PubLogic::GetInstance()->init(this);
}

PubPanel::~PubPanel() = default;

bool PubPanel::init()
{
	if(!eng::Layout::init())
		return false;
	// The page and each reveal get a layer of their own, so a reveal can be replaced or removed
	// without touching the page.
	pageLayer = eng::WidgetLayer::create();
	cardLayer = eng::WidgetLayer::create();
	soulLayer = eng::WidgetLayer::create();
	for(eng::WidgetLayer *layer : {pageLayer.get(), cardLayer.get(), soulLayer.get()})
		addChild(layer, 0);
	setSize(eng::Size(960, 640));
	setTouchEnabled(true);

	root = LayoutFill::Load(pageLayer.get(), LayoutFile);
	// Without the layout the panel still opens: the labels stay null, and the tick passes over
	// them.
	if(root)
	{
		for(int kind = 1; kind <= PubLogic::DrawKinds; ++kind)
			countdownLabels[kind - 1] = LayoutFill::Find<eng::Text>(root, CountdownNames[kind - 1], LayoutFile);
		// Shown at once; otherwise the labels would keep the layout's text until the first tick a
		// second later.
		showCountdowns();
		LayoutFill::OnTap(root, "btn_close", LayoutFile, [this](eng::Widget *sender) { ClosePanel(sender); });
		void (PubPanel::*handlers[PubLogic::DrawKinds])(eng::Widget *) = {&PubPanel::ZhaomuCB,
			&PubPanel::thoundsZhaomu, &PubPanel::wanZhaomu};
		// Here `kind` counts from 0, so handler 0 asks for the draw of kind 1.
		for(int kind = 0; kind < PubLogic::DrawKinds; ++kind)
			LayoutFill::OnTap(root, DrawButtons[kind], LayoutFile,
				[this, handler = handlers[kind]](eng::Widget *sender) { (this->*handler)(sender); });
		updateMoney();
	}
	schedule(&PubPanel::showCDtime, TickSeconds);
	NewPlayer::ShowOnRunningScene();
	return true;
}

void PubPanel::updateMoney()
{
	LayoutFill::ShowBalances(root, LayoutFile);
}

std::string PubPanel::timeFormat(int seconds)
{
	return util::FormatTime(seconds);
}

void PubPanel::showCountdowns()
{
	for(int kind = 1; kind <= PubLogic::DrawKinds; ++kind)
		if(eng::Text *label = countdownLabels[kind - 1])
			label->setText(timeFormat(std::max(0, PubLogic::GetInstance()->Countdown(kind))));
}

// Lowers the values PubLogic holds, through the references Countdown returns, so CanDraw sees a
// kind come free without another request. From 2 a countdown goes to 1, then to 0, and stays
// there.
void PubPanel::showCDtime(float)
{
	for(int kind = 1; kind <= PubLogic::DrawKinds; ++kind)
	{
		int32_t &countdown = PubLogic::GetInstance()->Countdown(kind);
		countdown = countdown <= 1 ? 0 : countdown - 1;
	}
	showCountdowns();
}

// Checks the balance and countdown held here first, so a draw known to be out of reach sends no
// request. A refusal from the server is dealt with in PubLogic::requestRecruitResult.
void PubPanel::draw(int kind)
{
	if(PubLogic::GetInstance()->CanDraw(kind))
		PubLogic::GetInstance()->requestRecruit(kind);
	else
		LayoutFill::Notice("YUANBAO_LESS");
}

void PubPanel::ZhaomuCB(eng::Widget *)
{
	draw(1);
}

void PubPanel::thoundsZhaomu(eng::Widget *)
{
	draw(2);
}

void PubPanel::wanZhaomu(eng::Widget *)
{
	draw(3);
}

// Expects PubLogic to have filled drawnCards. With none, or when the layout cannot be loaded, no
// reveal opens.
void PubPanel::openRecrut()
{
	const std::vector<Cards> &drawn = PubLogic::GetInstance()->drawnCards;
	if(drawn.empty() || !ShowReveal(cardLayer, cardReveal, CardRevealFile, "flash"))
		return;
	const Cards &card = drawn.front();
	LayoutFill::SetText(cardReveal, "Label_bianfu", card.name, CardRevealFile);
	LayoutFill::SetText(cardReveal, "Label_1", util::toString(card.level), CardRevealFile);
	LayoutFill::SetImage(cardReveal, "pic_pro", CardLooks::GetIconPath(static_cast<int>(card.race)), CardRevealFile);
	LayoutFill::SetImage(cardReveal, "card-green", PubLogic::getCardbgPath(card.quality), CardRevealFile);
	LayoutFill::SetImage(cardReveal, "pic_icon", "ui/bigHead/" + card.icon + ".png", CardRevealFile);
	LayoutFill::OnTap(cardReveal, "btn_lingqu1", CardRevealFile, [this](eng::Widget *sender) { CloseZhaoMu(sender); });
	NewPlayer::ShowOnRunningScene();
	updateMoney();
}

void PubPanel::openRecruitSoul()
{
	const std::vector<Soulcards> &drawn = PubLogic::GetInstance()->drawnSouls;
	if(drawn.empty() || !ShowReveal(soulLayer, soulReveal, SoulRevealFile, "soul_flash"))
		return;
	const Soulcards &soul = drawn.front();
	if(auto *name = LayoutFill::Find<eng::Text>(soulReveal, "lb_soul_name", SoulRevealFile))
	{
		name->setText(soul.name);
		name->setColor(CardLooks::Unpack(PartnerLogic::GetColorByQuality(static_cast<int>(soul.quality))));
	}
	LayoutFill::SetText(soulReveal, "lb_soullv", util::toString(soul.level), SoulRevealFile);
	LayoutFill::SetImage(soulReveal, "recruit_soulpro", PartnerLogic::GetIconPath(static_cast<int>(soul.race)),
		SoulRevealFile);
	LayoutFill::SetImage(soulReveal, "soul_cardgreen", PubLogic::getCardbgPath(soul.quality), SoulRevealFile);
	if(auto *portrait = LayoutFill::Find<eng::ImageView>(soulReveal, "pic_pet", SoulRevealFile))
	{
		portrait->loadTexture("ui/bigHead/" + soul.icon + ".png");
		portrait->setScale(PortraitScale);
	}
	// A count above INT32_MAX is capped before the cast: 3000000000 shows as 2147483647.
	const int32_t count = static_cast<int32_t>(std::min<uint32_t>(soul.num, INT32_MAX));
	eng::RefPtr<eng::Text> label = eng::Text::create(LangFormat::Lang(LangFormat::Hun, count), "", CountFontSize);
	label->setName("label_soul_count");
	label->setPosition(CountX, CountY);
	label->setColor(eng::Color3B(0, 0, 0));
	// The count label is a child of this reveal and goes with it, so the counts of successive
	// draws do not pile up.
	soulReveal->addChild(label, CountZ);
	LayoutFill::OnTap(soulReveal, "btn_soul", SoulRevealFile, [this](eng::Widget *sender) { closeSoul(sender); });
}

void PubPanel::CloseZhaoMu(eng::Widget *)
{
	NewPlayer::ShowOnRunningScene();
	if(cardReveal)
		cardReveal->removeFromParent();
	// Drops the panel's own reference too, so getCardReveal gives null once the reveal is closed.
	cardReveal = nullptr;
}

void PubPanel::closeSoul(eng::Widget *)
{
	if(soulReveal)
		soulReveal->removeFromParent();
	soulReveal = nullptr;
}

void PubPanel::ClosePanel(eng::Widget *)
{
	NewPlayer::ShowOnRunningScene();
	unschedule(&PubPanel::showCDtime);
	// The layer the panel opened in goes with it; either may be freed here,
	// so nothing of the panel is touched afterwards.
	eng::RefPtr<eng::Node> layer = getParent();
	// A panel placed somewhere other than in OpenOn's layer removes just itself and leaves its
	// parent in place.
	if(layer && layer->getTag() == LayerTag)
		layer->removeFromParent();
	else
		removeFromParent();
}
