/*
 * Walks the player through a fixed table of tutorial steps, with PlayerCard's newtaskid as the one
 * record of progress. ShowOn builds an overlay, whose constructor reads newtaskid, and
 * setCurrentTouchArea then shows that step and at once moves newtaskid past it. The next step
 * appears when a talk is tapped away or when another overlay is built. Touches inside a frame pass
 * through without advancing anything here, since the step was already counted when it was shown.
 * At most one overlay is current, through s_newPlayer, which owns nothing.
 */
#include "Classes/core/NewPlayer.h"

#include "Classes/core/LanguageConfig.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include "Cmd.CS.pb.h"

#include <memory>

namespace {

constexpr const char *FramePicture = "ui/newPlayer/newplayer_kuang.png";
constexpr const char *ArrowPicture = "ui/newPlayer/newPlayer_jiantou.png";
constexpr const char *GuidePicture = "ui/newPlayer/newPlayer_npc.png";

// One step of the tutorial: the advances it makes before it shows, and either
// a talk or a frame with its arrow.
struct Step
{
	// Each extra advance is also reported, and they run before the talk looks up its text.
	int extraAdvances;
	bool talk;
	float centreX, centreY, width, height;
	float arrowX, arrowY;
	int angle;
	float stepX, stepY;
};

// A talk carries no geometry: setCurrentTouchArea reads only the first two fields of such a row,
// so the zeros are never used.
constexpr Step Talk(int extra)
{
	return {extra, true, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

// The arrow picture points down at angle 0, so angle and movement must agree: 90 goes with (-1,
// 0), an arrow right of the frame moving left, and 270 with (1, 0).
constexpr Step Frame(int extra, float cx, float cy, float w, float h, float ax, float ay, int angle, float sx,
	float sy)
{
	return {extra, false, cx, cy, w, h, ax, ay, angle, sx, sy};
}

// Steps 1 to 47, in order.
constexpr Step Steps[] = {
	Talk(0),
	Frame(0, 235, 376, 100, 100, 385, 376, 90, -1, 0),
	Frame(0, 302, 552, 572, 147, 700, 552, 90, -1, 0),
	Frame(0, 130, 95, 165, 50, 280, 95, 90, -1, 0),
	Frame(1, 480, 60, 210, 70, 630, 60, 90, -1, 0),
	Frame(0, 480, 60, 210, 70, 630, 60, 90, -1, 0),
	Talk(2),
	Talk(1),
	Talk(0),
	Frame(0, 200, 50, 105, 110, 200, 200, 0, 0, -1),
	Frame(0, 125, 390, 137, 135, 300, 390, 90, -1, 0),
	Frame(0, 385, 135, 64, 60, 550, 135, 90, -1, 0),
	Frame(0, 128, 94, 137, 43, 300, 94, 90, -1, 0),
	Frame(0, 927, 610, 47, 43, 727, 610, 270, 1, 0),
	Frame(0, 927, 610, 47, 43, 727, 610, 270, 1, 0),
	Talk(0),
	Frame(0, 235, 376, 100, 100, 385, 376, 90, -1, 0),
	Frame(0, 302, 552, 572, 147, 700, 552, 90, -1, 0),
	Frame(0, 310, 95, 165, 50, 460, 95, 90, -1, 0),
	Frame(1, 480, 60, 210, 70, 630, 60, 90, -1, 0),
	Frame(0, 480, 60, 210, 70, 630, 60, 90, -1, 0),
	Talk(2),
	Talk(1),
	Talk(0),
	Frame(0, 295, 50, 105, 110, 295, 200, 0, 0, -1),
	Frame(0, 387, 560, 167, 49, 387, 410, 180, 0, 1),
	Frame(0, 125, 95, 210, 70, 375, 95, 90, -1, 0),
	Frame(0, 724, 92, 210, 70, 500, 92, 270, 1, 0),
	Frame(0, 927, 610, 47, 43, 727, 610, 270, 1, 0),
	Talk(1),
	Talk(0),
	Frame(0, 663, 470, 45, 72, 500, 470, 270, 1, 0),
	Frame(0, 791, 105, 120, 60, 600, 105, 270, 1, 0),
	Frame(0, 480, 110, 120, 60, 280, 110, 270, 1, 0),
	Frame(0, 927, 610, 47, 43, 727, 610, 270, 1, 0),
	Talk(0),
	Frame(0, 500, 50, 105, 110, 500, 200, 0, 0, -1),
	Frame(0, 327, 385, 127, 167, 450, 385, 90, -1, 0),
	Frame(0, 330, 163, 127, 167, 480, 163, 90, -1, 0),
	Frame(0, 927, 610, 47, 43, 727, 610, 270, 1, 0),
	Talk(0),
	Frame(0, 362, 280, 60, 74, 512, 280, 90, -1, 0),
	Frame(0, 110, 103, 60, 74, 260, 103, 90, -1, 0),
	Frame(1, 480, 60, 210, 70, 630, 60, 90, -1, 0),
	Frame(0, 480, 60, 210, 70, 630, 60, 90, -1, 0),
	Talk(1),
	Talk(0),
};
// Keeps Steps[n - 1] in range for n from 1 to kLastStep; adding a row means raising kLastStep and
// rechecking the step numbers in TalkTexts and RollBacks.
static_assert(sizeof(Steps) / sizeof(Steps[0]) == NewPlayer::kLastStep, "one row per step");

// The text of each step that opens a chapter with a talk.
struct TalkText
{
	int step;
	const char *key;
};

// Matched against newtaskid after the extra advances, so steps 7 and 8 both arrive at 9 and share
// its text.
constexpr TalkText TalkTexts[] = {
	{1, "JIAOXUE_BEGIN"},
	{9, "ZHUANGBEI_BEGIN"},
	{16, "ZHUANGBEI_OVER"},
	{24, "QIANGHUA"},
	{31, "JIUGUAN"},
	{36, "ZHENXING"},
	{41, "XIANZHAN"},
	{47, "JIAOXUE_OVER"},
};

// Where a step resumes after a restart: the start of its chapter. Step 0
// and the last two steps resume at the closing talk.
struct RollBack
{
	// Both ends are inclusive.
	unsigned first, last;
	int resume;
};

// A resume can also go forward: steps 6 to 8 lead into the talk at 9, and 15 goes on to 16, while
// 12 goes back to 9.
constexpr RollBack RollBacks[] = {
	{1, 5, 1},
	{6, 14, 9},
	{15, 20, 16},
	{21, 29, 24},
	{30, 34, 31},
	{35, 40, 36},
	{41, 45, 41},
};

// The chapter start a step resumes at after a restart.
int RollBackStep(unsigned step)
{
	for(const RollBack &row : RollBacks)
		if(step >= row.first && step <= row.last)
			return row.resume;
	// Reached by 0, 46 and 47, which no row covers; larger steps are returned unchanged.
	if(step <= NewPlayer::kLastStep)
		return NewPlayer::kLastStep;
	return static_cast<int>(step);
}

} // namespace

bool NewPlayer::isNewPlayer = true;
bool NewPlayer::isGameBegin = true;
int NewPlayer::currentNewPlayerIndex = 1;
NewPlayer *NewPlayer::s_newPlayer = nullptr;

// Leaves s_newPlayer and PlayerCard's newtaskid as they are.
void NewPlayer::Reset()
{
	isNewPlayer = true;
	isGameBegin = true;
	currentNewPlayerIndex = 1;
}

eng::RefPtr<NewPlayer> NewPlayer::create()
{
	if(NewPlayer *previous = s_newPlayer)
	{
		// Out of its scene first: removing it may free it, and its
		// destructor then clears the pointer itself.
		eng::RefPtr<NewPlayer> keep(previous);
		s_newPlayer = nullptr;
		previous->removeAllChildrenWithCleanup(true);
		previous->removeFromParentAndCleanup(true);
	}
	eng::RefPtr<NewPlayer> overlay = eng::Node::make<NewPlayer>();
	// Set from the raw pointer, so it becomes null if no overlay could be made.
	s_newPlayer = overlay.get();
	return overlay;
}

NewPlayer *NewPlayer::ShowOnRunningScene()
{
	return ShowOn(eng::Director::getInstance().getRunningScene(), kZOrder);
}

NewPlayer *NewPlayer::ShowOn(eng::Node *parent, int z)
{
	if(!isNewPlayer || !parent)
		return nullptr;
	// This reference keeps the overlay alive if onEnter takes it out of the parent during
	// addChild.
	eng::RefPtr<NewPlayer> overlay = create();
	if(!overlay)
		return nullptr;
	// Uses the step the constructor chose, after any roll-back. It runs before addChild, so the
	// step has already advanced when onEnter checks it.
	overlay->setCurrentTouchArea(currentNewPlayerIndex);
	parent->addChild(overlay.get(), z);
	// An overlay past the end leaves its parent as soon as it is shown; the
	// parent holds the one that stays.
	return overlay->getParent() ? overlay.get() : nullptr;
}

NewPlayer::NewPlayer()
{
	// The roll-back is applied once, to the first overlay built at a step within the table. Only
	// the static index changes here; newtaskid follows when setCurrentTouchArea writes it. The
	// unsigned comparison keeps values that turn negative in the cast out of the roll-back.
	currentNewPlayerIndex = static_cast<int>(PlayerCard::GetAttribute()->newtaskid);
	if(static_cast<unsigned>(currentNewPlayerIndex) <= kLastStep && isGameBegin)
	{
		isGameBegin = false;
		currentNewPlayerIndex = RollBackStep(static_cast<unsigned>(currentNewPlayerIndex));
	}
}

NewPlayer::~NewPlayer()
{
	if(s_newPlayer == this)
		s_newPlayer = nullptr;
}

bool NewPlayer::init()
{
	if(!eng::Layer::init())
		return false;
	setZOrder(kZOrder);
	setTouchPriority(kTouchPriority);
	setSwallowsTouches(true);
	setTouchEnabled(true);

	// The members hold the sprites besides the child list, so later calls can test them for null
	// once the tutorial has ended.
	highlightFrame = eng::Sprite::create(FramePicture);
	arrowSprite = eng::Sprite::create(ArrowPicture);
	if(!highlightFrame || !arrowSprite)
		return false;
	addChild(highlightFrame.get());
	addChild(arrowSprite.get());
	scheduleUpdate();
	return true;
}

void NewPlayer::onEnter()
{
	eng::Layer::onEnter();
	// Step 48 is not above the limit, so such an overlay stays until a touch finds isNewPlayer
	// false and removes it; 49 leaves at once.
	if(currentNewPlayerIndex > kLastReportedStep)
		removeFromParentAndCleanup(true);
}

void NewPlayer::setCurrentTouchArea(int n)
{
	// Written first because updateIndex counts on from newtaskid: after a roll-back from 12 to 9,
	// the next step must be 10, not 13.
	PlayerCard::GetAttribute()->newtaskid = static_cast<uint32_t>(n);
	if(arrowSprite)
		arrowSprite->setVisible(true);
	if(highlightFrame)
		highlightFrame->setVisible(true);

	// The unsigned cast sends negative steps here too, so they never index the table. With the
	// sprites gone, update and the two setters return early.
	if(static_cast<unsigned>(n) > kLastStep)
	{
		isNewPlayer = false;
		if(arrowSprite)
			arrowSprite->removeFromParentAndCleanup(true);
		if(highlightFrame)
			highlightFrame->removeFromParentAndCleanup(true);
		arrowSprite = nullptr;
		highlightFrame = nullptr;
		return;
	}

	isNewPlayer = true;
	// Step 0 has no row, and Steps[n - 1] would read before the table; it only moves on to step 1.
	if(n == 0)
	{
		updateIndex();
		return;
	}
	const Step &step = Steps[n - 1];
	// Must come before addTalkNode, which picks its text by newtaskid: step 7 advances twice to 9,
	// shows the text of 9 and leaves at 10.
	for(int i = 0; i < step.extraAdvances; ++i)
		updateIndex();
	if(step.talk)
		addTalkNode();
	else
	{
		setTouchAre(eng::Vec2(step.centreX, step.centreY), step.width, step.height);
		setJianTouAttr(eng::Vec2(step.arrowX, step.arrowY), step.angle, step.stepX, step.stepY);
	}
	// Progress is stored as soon as the step is shown, so the next overlay starts at the following
	// one.
	updateIndex();
}

void NewPlayer::updateIndex()
{
	PlayerCard *player = PlayerCard::GetAttribute();
	player->newtaskid += 1;
	currentNewPlayerIndex = static_cast<int>(player->newtaskid);
	// Showing step 47 advances to 48, which is the last value sent.
	if(currentNewPlayerIndex > kLastReportedStep)
		return;
	auto request = std::make_unique<Common::MsgNewTaskReq>();
	request->set_nums(player->newtaskid);
	NetManager::GetInstance()->sendMsg(Common::MSG_NEWTASK_REQ, std::move(request));
}

void NewPlayer::setTouchAre(const eng::Vec2 &centre, float width, float height)
{
	if(!highlightFrame)
		return;
	highlightFrame->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
	highlightFrame->setPosition(centre);
	// A 100 x 100 area gives scales of about 0.52 and 1.52, so the picture is stretched unevenly
	// to fit the control.
	highlightFrame->setScaleX(width / kFrameWidth);
	highlightFrame->setScaleY(height / kFrameHeight);
}

void NewPlayer::setJianTouAttr(const eng::Vec2 &point, int angle, float stepX, float stepY)
{
	if(!arrowSprite)
		return;
	arrowSprite->setPosition(point);
	arrowSprite->setRotation(static_cast<float>(angle));
	// Kept so that update can send the arrow back to its start after each sweep.
	arrowBase = point;
	arrowStepX = stepX;
	arrowStepY = stepY;
}

void NewPlayer::addTalkNode()
{
	if(arrowSprite)
		arrowSprite->setVisible(false);
	if(highlightFrame)
		highlightFrame->setVisible(false);
	// A screen that shows a step twice gets one talk, not two stacked.
	removeTalk();

	talkNode = eng::Node::create();
	npcSprite = eng::Sprite::create(GuidePicture);
	// The anchor at the bottom centre stands the guide on the talk node's origin, at the lower
	// edge of the overlay.
	npcSprite->setAnchorPoint(eng::Vec2(0.5f, 0));
	talkNode->addChild(npcSprite.get());
	talkNode->setPosition(480, 0);
	addChild(talkNode.get());

	std::string key;
	const int current = static_cast<int>(PlayerCard::GetAttribute()->newtaskid);
	for(const TalkText &text : TalkTexts)
		if(text.step == current)
			key = text.key;
	talkLabel = eng::Label::create(LanguageConfig::GetInstance()->FindLang(key), "Arial", 24, eng::Size(300, 90));
	talkLabel->setPosition(80, 80);
	talkNode->addChild(talkLabel.get());
}

void NewPlayer::removeTalk()
{
	if(!talkNode)
		return;
	// The local reference keeps the node alive until it has left the overlay. talkNode must end up
	// empty, because the touch check takes a set one as a talk still open.
	eng::RefPtr<eng::Node> talk = std::move(talkNode);
	npcSprite = nullptr;
	talkLabel = nullptr;
	talk->removeFromParentAndCleanup(true);
}

bool NewPlayer::onTouchBegan(eng::Touch *touch)
{
	return checkIsTouchCurrentButton(touch);
}

bool NewPlayer::checkIsTouchCurrentButton(eng::Touch *touch)
{
	if(!isNewPlayer)
	{
		// The overlay may be freed by this, so nothing of it is used afterwards. Returning false
		// leaves the touch to the controls below.
		removeFromParentAndCleanup(true);
		return false;
	}
	if(talkNode)
	{
		// The old talk goes first, as the next step may add one of its own. After the opening talk
		// newtaskid is 2, so this tap brings up the first frame.
		removeTalk();
		setCurrentTouchArea(static_cast<int>(PlayerCard::GetAttribute()->newtaskid));
		return true;
	}
	if(!highlightFrame)
		return true;
	// The frame is a child of the overlay, so its box and the point are compared in the overlay's
	// space. At step 2 the frame spans x 185 to 285, so a tap at x 300 is taken.
	const eng::Vec2 point = convertToNodeSpace(touch->getLocation());
	return !highlightFrame->boundingBox().containsPoint(point);
}

void NewPlayer::update(float)
{
	if(!arrowSprite)
		return;
	// Moves a fixed distance per call whatever the time passed. From a full count, step 2's arrow
	// slides from x 385 to 346 in 39 calls, and the 40th puts it back at 385.
	arrowSprite->setPosition(arrowSprite->getPositionX() + arrowStepX, arrowSprite->getPositionY() + arrowStepY);
	if(--arrowCounter == 0)
	{
		arrowCounter = arrowPeriod;
		arrowSprite->setPosition(arrowBase);
	}
}
