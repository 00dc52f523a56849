#include "app/web_requests.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

#include "core/datainfo.h"
#include "core/online_notice.h"
#include "widgets/shell_open.h"

QNetworkAccessManager& web_access() {
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager();
    return *manager;
}

namespace {
QNetworkRequest web_request(const QString& url, int timeout_ms) {
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(timeout_ms);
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

web_reply wait_for(QNetworkReply* reply) {
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    web_reply r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.ok = reply->error() == QNetworkReply::NoError && r.status > 0 && r.status < 400;
    if (r.ok)
        r.body = reply->readAll();
    reply->deleteLater();
    return r;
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
    web_reply r = web_get_and_wait(base + QLatin1String(online_notice_path), timeout_ms);
    if (r.ok)
        apply_online_notice(std::string_view(r.body.constData(), static_cast<size_t>(r.body.size())));
}
