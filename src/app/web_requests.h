// The program's HTTP requests: the notice feed, the reachability test of a page and the update
// downloads. Only http and https addresses are asked for, and a redirect is followed only when
// it keeps the scheme.
#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;

struct web_reply {
    bool ok = false; // completed with a status below 400
    int status = 0;
    QByteArray body;
};

// The manager of the window thread.
QNetworkAccessManager& web_access();
// Starts a GET of url with the read time-out and the redirect rule above; the caller owns the
// reply. Only for an address that passed is_web_url.
QNetworkReply* web_get(const QString& url, int timeout_ms);

// GETs url and waits for it under a local event loop that takes no user input. Any failure
// (no address, refused, time-out, error status) gives ok false.
web_reply web_get_and_wait(const QString& url, int timeout_ms);

// A HEAD request completes with status 200 within 5000 ms.
bool url_reachable(const QString& url);

// The base address of the feed and video servers from the settings, without a trailing "/";
// empty when none is set or it is not an http(s) address.
QString server_base_url();

// Fetches the notice feed from the server with a read time-out of timeout_ms and fills the
// notice lists, the update list and the page addresses; any failure changes nothing. Without a
// server nothing is asked.
void fetch_online_notice(int timeout_ms);
// The same without waiting: the window stays usable while the server takes its time (up to the
// time-out); when the feed has been applied, done runs on the window thread, unless context is
// gone by then. Without a server nothing is asked and done does not run.
void fetch_online_notice_async(int timeout_ms, QObject* context, std::function<void()> done);
// True while a fetch started by fetch_online_notice_async has not finished.
bool online_notice_fetching();
