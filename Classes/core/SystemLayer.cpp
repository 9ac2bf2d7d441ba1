#include "Classes/core/SystemLayer.h"

#include "Classes/core/LanguageConfig.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {

const char *const kLayoutFile = "msgbox.json";
const char *const kLabelName = "ta_msg";
const eng::Size kTextArea(300, 400);

// The box outlives every scene it is shown on, so the static owns it.
eng::RefPtr<SystemLayer> &instance()
{
	static eng::RefPtr<SystemLayer> box;
	return box;
}

} // namespace

SystemLayer *SystemLayer::GetInstance()
{
	eng::RefPtr<SystemLayer> &box = instance();
	if(!box)
	{
		// Stored before it is built, as the box is one object for the run.
		box = eng::RefPtr<SystemLayer>::adopt(new SystemLayer());
		box->init();
	}
	return box;
}

void SystemLayer::Destroy()
{
	eng::RefPtr<SystemLayer> box = std::move(instance());
	if(box && box->getParent())
		box->removeFromParentAndCleanup(true);
}

SystemLayer::~SystemLayer() = default;

bool SystemLayer::init()
{
	if(!eng::Layer::init())
		return false;
	guiLayer = eng::WidgetLayer::create();
	addChild(guiLayer, 2);
	// Null, with a log line, when the file is missing or its root is no layout.
	msgLayout = eng::LayoutReader::loadFromFileAs<eng::Layout>(kLayoutFile);
	setTouchPriority(kTouchPriority);
	setSwallowsTouches(true);
	setTouchEnabled(true);
	if(msgLayout)
		guiLayer->addWidget(msgLayout);
	return true;
}

void SystemLayer::MsgBox(std::string text, std::string title)
{
	(void)title;
	if(!msgLayout)
		return;
	eng::Scene *scene = eng::Director::getInstance().getRunningScene();
	if(!scene)
	{
		eng::log("SystemLayer::MsgBox: no running scene for \"%s\"", text.c_str());
		return;
	}

	// One more second for the box, from fully opaque again.
	msgLayout->stopAllActions();
	msgLayout->runAction(eng::Sequence::create(
		{eng::FadeOut::create(kFadeSeconds), eng::CallFunc::create(this, &SystemLayer::removeJson)}));

	if(getParent() == scene)
		return;
	// Still on a scene that has left the screen (shown within the fade
	// second before a scene change): it can only be on one scene at a time.
	// The fade just started must survive the move.
	if(getParent())
		removeFromParentAndCleanup(false);
	scene->addChild(this, kZOrder, kTag);
	setVisible(true);
	if(eng::Text *label = msgLayout->findByName<eng::Text>(kLabelName))
	{
		label->setSize(kTextArea);
		label->setTextAreaSize(kTextArea);
		label->setText(LanguageConfig::GetInstance()->FindLang(text));
	}
	else
		eng::log("SystemLayer::MsgBox: %s has no label \"%s\"", kLayoutFile, kLabelName);
}

void SystemLayer::removeJson(eng::Node *sender)
{
	(void)sender;
	if(msgLayout)
		detach();
}

void SystemLayer::hidden(eng::Ref *sender)
{
	(void)sender;
	detach();
}

void SystemLayer::Alert(std::string text, std::string title)
{
	(void)text;
	(void)title;
}

bool SystemLayer::onTouchBegan(eng::Touch *touch)
{
	(void)touch;
	return true;
}

void SystemLayer::detach()
{
	setVisible(false);
	// Without clean-up: the same box serves the next message.
	if(getParent())
		removeFromParentAndCleanup(false);
}
