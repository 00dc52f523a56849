/*
 * Sends the program's web requests through one shared manager and turns finished replies into
 * web_reply values. The waiting calls start a request, spin a local event loop in wait_for and
 * read the result with take_reply. The asynchronous feed fetch reads its reply in the finished
 * handler instead. Both feed paths end in apply_feed, which ignores a failed reply.
 */
#include "app/web_requests.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

#include "core/draw/datainfo.h"
#include "core/shell/online_notice.h"
#include "widgets/shell_open.h"

QNetworkAccessManager& web_access() {
    // The pointer turns null if the manager is destroyed, and the next call then makes a new one.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager();
    return *manager;
}

namespace {
QNetworkRequest web_request(const QString& url, int timeout_ms) {
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(timeout_ms);
    // Under this policy Qt holds a redirect until redirectAllowed is emitted, so a request built
    // here needs guard_redirects on its reply.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    return request;
}

// Follows a redirect only to the same scheme.
void guard_redirects(QNetworkReply* reply) {
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (target.scheme() == reply->url().scheme())
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
}

// The outcome of a finished reply, which is then let go.
web_reply take_reply(QNetworkReply* reply) {
    web_reply r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply without an HTTP status gives 0 from toInt and so does not count as ok.
    r.ok = reply->error() == QNetworkReply::NoError && r.status > 0 && r.status < 400;
    if (r.ok)
        r.body = reply->readAll();
    // Deletion is put off to the event loop because this also runs inside the reply's own finished
    // signal.
    reply->deleteLater();
    return r;
}

web_reply wait_for(QNetworkReply* reply) {
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit the signal again, so entering the loop then
    // would wait forever.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return take_reply(reply);
}

// A counter, not a flag, because asynchronous fetches may overlap.
int notice_fetches = 0;

void apply_feed(const web_reply& r) {
    if (r.ok)
        apply_online_notice(std::string_view(r.body.constData(), static_cast<size_t>(r.body.size())));
}
} // namespace

QNetworkReply* web_get(const QString& url, int timeout_ms) {
    QNetworkReply* reply = web_access().get(web_request(url, timeout_ms));
    guard_redirects(reply);
    return reply;
}

web_reply web_get_and_wait(const QString& url, int timeout_ms) {
    if (!is_web_url(url))
        return {};
    return wait_for(web_get(url, timeout_ms));
}

bool url_reachable(const QString& url) {
    if (!is_web_url(url))
        return false;
    QNetworkReply* reply = web_access().head(web_request(url, 5000));
    guard_redirects(reply);
    // Stricter than web_reply::ok: a 204 answer is ok there but not reachable here.
    return wait_for(reply).status == 200;
}

QString server_base_url() {
    QString base = QString::fromStdString(cp_datainfo.str_server_url).trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return is_web_url(base) ? base : QString();
}

void fetch_online_notice(int timeout_ms) {
    QString base = server_base_url();
    if (base.isEmpty())
        return;
    apply_feed(web_get_and_wait(base + QLatin1String(online_notice_path), timeout_ms));
}

void fetch_online_notice_async(int timeout_ms, QObject* context, std::function<void()> done) {
    const QString url = server_base_url() + QLatin1String(online_notice_path);
    if (server_base_url().isEmpty() || !is_web_url(url))
        return;
    QNetworkReply* reply = web_get(url, timeout_ms);
    ++notice_fetches;
    QPointer<QObject> guard(context);
    // The handler is tied to the reply, not to context, so the feed is applied and the counter
    // lowered even when context is gone. The counter drops before done runs, so done no longer
    // sees this fetch as running.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, guard, done = std::move(done)] {
        --notice_fetches;
        apply_feed(take_reply(reply));
        if (guard && done)
            done();
    });
}

bool online_notice_fetching() {
    return notice_fetches > 0;
}
