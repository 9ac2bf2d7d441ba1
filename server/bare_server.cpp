// bare_server: the yardstick of the local server's HTTP costs. The same HTTP
// library with a thread per connection and TCP_NODELAY, answering every POST
// with one fixed reply frame and nothing else: what a request costs before
// any game work. scripts/load.sh runs it beside local_server. Ends on Ctrl-C
// or SIGTERM.

#include "server/HttpFront.h"

#include "Classes/core/NetFrame.h"

#include "Cmd.CS.pb.h"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The reply of a base-info request of a new role, as the local server sends it.
std::string FixedFrame()
{
	Common::MsgUserBaseInfoRsp reply;
	Common::StUserBase &base = *reply.mutable_base();
	base.set_level(25);
	base.set_exp(0);
	base.set_name("walker");
	base.set_palyerid(10001);
	base.set_energy(120);
	base.set_gold(10000);
	base.set_money(100);
	base.set_fighting(1500);
	base.set_viplevel(0);
	base.set_newtaskid(48);
	base.set_sounum(0);
	base.set_isrecharge(1);
	return NetFrame::PackReply(Common::MSG_USERBASEINFO_RSP, reply.SerializeAsString());
}

} // namespace

int main(int argc, char **argv)
{
	int port = 0;
	std::string readyFile;
	for(int i = 1; i + 1 < argc; i += 2)
	{
		const std::string flag = argv[i];
		if(flag == "--port")
			port = std::atoi(argv[i + 1]);
		else if(flag == "--ready-file")
			readyFile = argv[i + 1];
	}
	if(port <= 0 || port > 65535 || argc % 2 == 0)
	{
		std::fprintf(stderr, "usage: bare_server --port N [--ready-file FILE]\n");
		return 2;
	}

	sigset_t stopSignals;
	sigemptyset(&stopSignals);
	sigaddset(&stopSignals, SIGINT);
	sigaddset(&stopSignals, SIGTERM);
	pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

	httplib::Server server;
	// As many threads as the local server may serve connections with.
	const size_t threads = HttpFront::Limits().maxConnections;
	server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
	server.set_tcp_nodelay(true);
	server.set_keep_alive_max_count(100);
	server.set_keep_alive_timeout(5);
	const std::string frame = FixedFrame();
	server.Post(R"(.*)", [&frame](const httplib::Request &, httplib::Response &out) {
		out.set_content(frame, "application/octet-stream");
	});
	if(!server.bind_to_port("127.0.0.1", port))
	{
		std::fprintf(stderr, "bare_server: cannot listen on 127.0.0.1:%d\n", port);
		return 1;
	}
	std::thread listening([&server] { server.listen_after_bind(); });
	if(!readyFile.empty())
		std::ofstream(readyFile) << "http://127.0.0.1:" << port << "/\n";

	int signal = 0;
	sigwait(&stopSignals, &signal);
	server.stop();
	listening.join();
	return 0;
}
