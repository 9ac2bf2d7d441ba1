// One frame of a busy scene against the bare arithmetic it performs.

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

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr float kLeg = 1.0f;

// The least disturbed repetition: the machine is shared, and noise only adds time.
double fastest(const std::vector<double> &runs)
{
	return runs.empty() ? 0 : *std::min_element(runs.begin(), runs.end());
}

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
BENCHMARK(BM_FrameStep)->Arg(1000)->ComputeStatistics("min", fastest);

// The floor: the same interpolation (two legs, a sine ease on the move, a
// turn and a rounded fade) on plain structs, with integer time.
struct Mover
{
	float startX, startY, x, y;
	float startRotation, rotation;
	int startOpacity;
	uint8_t opacity;
	int64_t elapsed;
};

void BM_BaselineStep(benchmark::State &state)
{
	const int64_t legTime = 1000000;
	const int64_t frame = 16667;
	std::vector<Mover> movers(static_cast<size_t>(state.range(0)));
	for(size_t i = 0; i < movers.size(); ++i)
		movers[i] = {static_cast<float>(i % 960), static_cast<float>(i % 640), 0, 0, 0, 0, 255, 255, 0};
	for(auto _ : state)
	{
		for(Mover &m : movers)
		{
			m.elapsed = (m.elapsed + frame) % (2 * legTime);
			bool back = m.elapsed >= legTime;
			float t = static_cast<float>(back ? m.elapsed - legTime : m.elapsed) / static_cast<float>(legTime);
			float eased = 0.5f * (1 - std::cos(t * static_cast<float>(M_PI)));
			float dx = back ? -50.0f : 50.0f;
			float baseX = back ? m.startX + 50 : m.startX;
			m.x = baseX + dx * eased;
			m.y = m.startY;
			m.rotation = m.startRotation + (back ? 90 - 90 * t : 90 * t);
			int from = back ? 100 : m.startOpacity;
			int to = back ? 255 : 100;
			float opacity = std::clamp(static_cast<float>(from) + static_cast<float>(to - from) * t, 0.0f, 255.0f);
			m.opacity = static_cast<uint8_t>(opacity + 0.5f);
		}
		benchmark::DoNotOptimize(movers.data());
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_BaselineStep)->Arg(1000)->ComputeStatistics("min", fastest);

} // namespace

BENCHMARK_MAIN();
