#pragma once

// The floor every frame benchmark is read against: the interpolation a busy
// frame performs (two legs, a sine ease on the move, a turn and a rounded
// fade) on plain structs with integer time, for as many movers as the
// argument says. Including this header adds BM_BaselineStep to the binary,
// so every binary that reports against it measures the same loop.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace bench {

// The least disturbed repetition: the machine is shared, and noise only adds time.
inline double Fastest(const std::vector<double> &runs)
{
	return runs.empty() ? 0 : *std::min_element(runs.begin(), runs.end());
}

struct Mover
{
	float startX, startY, x, y;
	float startRotation, rotation;
	int startOpacity;
	uint8_t opacity;
	int64_t elapsed;
};

inline void BM_BaselineStep(benchmark::State &state)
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

} // namespace bench

BENCHMARK(bench::BM_BaselineStep)->Name("BM_BaselineStep")->Arg(1000)->ComputeStatistics("min", bench::Fastest);
