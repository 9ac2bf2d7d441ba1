#include "engine/net/HttpClient.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/net/CurlBackend.h"
#include "engine/net/HttpResponse.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace eng {

// Requests waiting for their completion; touched on the main thread only.
// Completions find it through a weak handle, so one posted after the client
// was destroyed does nothing.
struct HttpClient::Deliveries
{
	std::map<uint64_t, RefPtr<HttpRequest>> pending;

	void complete(uint64_t id, const std::shared_ptr<HttpResponse> &response)
	{
		auto found = pending.find(id);
		if(found == pending.end())
			return;
		// Taken out first: the completion may send again, or drop its last
		// other reference to the request.
		RefPtr<HttpRequest> request = std::move(found->second);
		pending.erase(found);
		HttpRequest::Completion completion = request->getResponseCallback();
		if(completion)
			completion(request.get(), response.get());
	}
};

// The worker thread and what it shares with the main thread.
struct HttpClient::Worker
{
	struct Job
	{
		uint64_t id;
		HttpExchange exchange;
	};

	mutable std::mutex mutex;
	mutable std::condition_variable wake;
	mutable std::condition_variable idle;
	std::deque<Job> queue;
	std::shared_ptr<HttpBackend> backend = std::make_shared<CurlBackend>();
	std::weak_ptr<Deliveries> deliveries;
	bool busy = false;
	bool stopping = false;
	std::atomic<bool> cancel{false};
	std::thread thread;

	void run()
	{
		while(true)
		{
			Job job;
			std::shared_ptr<HttpBackend> performer;
			{
				std::unique_lock<std::mutex> lock(mutex);
				wake.wait(lock, [this] { return stopping || !queue.empty(); });
				if(stopping)
					return;
				job = std::move(queue.front());
				queue.pop_front();
				busy = true;
				performer = backend;
			}
			std::optional<HttpResponse> result = performer->perform(job.exchange, cancel);
			// Whatever the backend, a body past the limit never reaches the caller.
			const size_t limit = job.exchange.responseLimit;
			if(result && limit != 0 && result->body.size() > limit)
				result = HttpResponse::tooLarge(result->statusCode, limit);
			std::shared_ptr<HttpResponse> response;
			if(result)
				response = std::make_shared<HttpResponse>(std::move(*result));
			std::weak_ptr<Deliveries> target = deliveries;
			uint64_t id = job.id;
			MainThreadQueue::getInstance().post([target, id, response] {
				if(std::shared_ptr<Deliveries> open = target.lock())
					open->complete(id, response);
			});
			// Idle only once the completion is queued, so a waiter that then
			// steps one frame is sure to deliver it.
			std::lock_guard<std::mutex> lock(mutex);
			busy = false;
			idle.notify_all();
		}
	}

	void stop()
	{
		{
			std::lock_guard<std::mutex> lock(mutex);
			stopping = true;
			queue.clear();
		}
		cancel = true;
		wake.notify_all();
		if(thread.joinable())
			thread.join();
		idle.notify_all();
	}
};

namespace {
std::unique_ptr<HttpClient> &instanceSlot()
{
	static std::unique_ptr<HttpClient> instance;
	return instance;
}
}

HttpClient &HttpClient::getInstance()
{
	std::unique_ptr<HttpClient> &instance = instanceSlot();
	if(!instance)
		instance.reset(new HttpClient());
	return *instance;
}

void HttpClient::destroyInstance()
{
	instanceSlot().reset();
}

HttpClient::HttpClient()
	: worker(std::make_shared<Worker>()), deliveries(std::make_shared<Deliveries>())
{
	worker->deliveries = deliveries;
}

HttpClient::~HttpClient()
{
	worker->stop();
}

void HttpClient::send(HttpRequest *request)
{
	if(!request)
		return;
	uint64_t id = nextId++;
	deliveries->pending.emplace(id, request);
	Worker::Job job{id, HttpExchange{request->getUrl(), request->getHeaders(), request->getRequestData(),
		request->getTag(), connectTimeout, readTimeout, connectTo, request->getResponseLimit()}};
	{
		std::lock_guard<std::mutex> lock(worker->mutex);
		worker->queue.push_back(std::move(job));
		if(!worker->thread.joinable())
			worker->thread = std::thread([w = worker.get()] { w->run(); });
	}
	worker->wake.notify_one();
}

void HttpClient::setBackend(std::unique_ptr<HttpBackend> backend)
{
	std::shared_ptr<HttpBackend> next = std::move(backend);
	if(!next)
		next = std::make_shared<CurlBackend>();
	std::lock_guard<std::mutex> lock(worker->mutex);
	worker->backend = std::move(next);
}

size_t HttpClient::getPendingCount() const
{
	return deliveries->pending.size();
}

bool HttpClient::waitUntilIdle(std::chrono::milliseconds limit) const
{
	std::unique_lock<std::mutex> lock(worker->mutex);
	return worker->idle.wait_for(lock, limit, [this] {
		return worker->stopping || (worker->queue.empty() && !worker->busy);
	});
}

} // namespace eng
