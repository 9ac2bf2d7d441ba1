// One frame of a busy scene against the bare arithmetic it performs (the
// floor, BM_BaselineStep, comes with its header).

#include "bench/BaselineStep.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr float kLeg = 1.0f;

eng::RefPtr<eng::FiniteTimeAction> leg(float dx, float degrees, uint8_t opacity)
{
	return eng::Spawn::create({
		eng::EaseSineInOut::create(eng::MoveBy::create(kLeg, eng::Vec2(dx, 0))),
		eng::RotateBy::create(kLeg, degrees),
		eng::FadeTo::create(kLeg, opacity),
	});
}

// Every sprite swings right and back for ever, turning and fading as it goes.
void BM_FrameStep(benchmark::State &state)
{
	eng::Director &director = eng::Director::getInstance();
	director.reset();
	eng::RefPtr<eng::Scene> scene = eng::Scene::create();
	director.runWithScene(scene);
	for(int64_t i = 0; i < state.range(0); ++i)
	{
		eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create();
		sprite->setPosition(static_cast<float>(i % 960), static_cast<float>(i % 640));
		scene->addChild(sprite);
		sprite->runAction(eng::RepeatForever::create(eng::Sequence::create({leg(50, 90, 100), leg(-50, -90, 255)})));
	}
	director.step();
	for(auto _ : state)
		director.step();
	benchmark::DoNotOptimize(scene->getChildren().front()->getPosition());
	scene.reset();
	director.reset();
}
BENCHMARK(BM_FrameStep)->Arg(1000)->ComputeStatistics("min", bench::Fastest);

} // namespace

BENCHMARK_MAIN();
