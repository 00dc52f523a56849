/*
 * Downloads the files of a program update and copies them into place. The first click on btn_next
 * selects the files newer than proc_version, and download_next fetches them one after another into
 * the updt folder, each finished transfer starting the next. When the last one is stored the same
 * button changes its caption, and the second click runs install, which copies the files to their
 * targets, records the new version and closes the program. update_files is filled by the first
 * click and shared by both stages.
 */
#include "app/update_dialog.h"

#include <QDir>
#include <QLabel>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "app/main_window.h"
#include "app/web_requests.h"
#include "core/draw/datainfo.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/shell/online_notice.h"
#include "core/text/atomic_file.h"
#include "widgets/shell_open.h"

namespace {
// These captions also serve as the dialog's state: btn_nextClick compares the button's text with
// install_caption to decide between downloading and installing.
const char* const next_caption = "开始下载";
const char* const install_caption = "打开文件";
} // namespace

Tf_updatefile::Tf_updatefile(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_updatefile"));
    setWindowTitle(QStringLiteral("最新软件下载"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("下载总进度："), this);
    pb_all = new QProgressBar(this);
    Label2 = new QLabel(QStringLiteral("下载子进度："), this);
    pb_download = new QProgressBar(this);
    pb_all->setValue(0);
    pb_download->setValue(0);
    btn_next = new QPushButton(QString::fromUtf8(next_caption), this);
    btn_next->setObjectName(QStringLiteral("btn_next"));
    btn_cancel = new QPushButton(QStringLiteral("暂不下载"), this);
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_next);
    buttons->addWidget(btn_cancel);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, pb_all, Label2, pb_download})
        layout->addWidget(w);
    layout->addLayout(buttons);
    resize(380, 170);
    connect(btn_next, &QPushButton::clicked, this, &Tf_updatefile::btn_nextClick);
    connect(btn_cancel, &QPushButton::clicked, this, &Tf_updatefile::btn_cancelClick);
}

bool Tf_updatefile::has_newer() {
    return update_has_newer(update_manifest, proc_version);
}

// The name is joined without a separator, so app_dir must end with one.
QString Tf_updatefile::updt_folder() const {
    return QString::fromStdString(app_dir + "updt");
}

void Tf_updatefile::btn_nextClick() {
    if (btn_next->text() == QString::fromUtf8(install_caption)) {
        install();
        return;
    }
    // Both buttons are locked for the transfer, which prevents a second chain of downloads from
    // starting beside the first.
    btn_next->setEnabled(false);
    btn_cancel->setEnabled(false);
    btn_next->setText(QStringLiteral("正下载文件.."));
    update_selection selection = select_update_files(update_manifest, proc_version);
    update_files = std::move(selection.files);
    refused = std::move(selection.refused);
    pb_all->setRange(0, update_file_count());
    pb_all->setValue(0);
    // With nothing selected this goes straight to the install stage, as index 0 is already past
    // the end.
    download_next(0);
}

// Ends the chain, since no further file is requested. Only the cancel button comes back, and
// pressing it discards the files fetched so far.
void Tf_updatefile::network_error() {
    show_message("网络出错!");
    btn_cancel->setEnabled(true);
}

// One file after the other; the window keeps answering while a transfer runs.
void Tf_updatefile::download_next(size_t index) {
    if (index >= update_files.size()) {
        btn_next->setText(QString::fromUtf8(install_caption));
        btn_cancel->setEnabled(false);
        btn_next->setEnabled(true);
        return;
    }
    QString url = QString::fromStdString(update_base_url + update_files[index].file_name);
    if (!is_web_url(url)) {
        network_error();
        return;
    }
    reply = web_get(url, 10000);
    // An empty range makes the bar show a busy indicator until the server has told the size.
    pb_download->setRange(0, 0);
    pb_download->setValue(0);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // A file above the size limit is not taken, whatever the server says it is.
        if (received > static_cast<qint64>(UPDATE_FILE_SIZE_MAX) ||
            total > static_cast<qint64>(UPDATE_FILE_SIZE_MAX)) {
            // Aborting makes the reply finish with an error, so the handler below reports it and
            // stores nothing.
            reply->abort();
            return;
        }
        if (total > 0) {
            pb_download->setRange(0, static_cast<int>(total));
            pb_download->setValue(static_cast<int>(received));
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, index] {
        // The reply is kept in a local because download_next puts the next one into the member.
        // deleteLater is needed as this code runs inside a signal of the reply itself.
        QNetworkReply* r = reply;
        r->deleteLater();
        pb_download->setRange(0, 1);
        pb_download->setValue(0);
        int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A transfer can end without a network error and still carry another status; its body is
        // then not stored as a program file.
        if (r->error() != QNetworkReply::NoError || status != 200) {
            network_error();
            return;
        }
        QByteArray bytes = r->readAll();
        try {
            QDir().mkpath(updt_folder());
            write_file_atomic(app_dir + "updt/" + update_files[index].file_name,
                              std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        } catch (const std::exception&) {
            network_error();
            return;
        }
        // index counts from 0, so after the second of three files the bar stands at 2 of 3.
        pb_all->setValue(static_cast<int>(index) + 1);
        download_next(index + 1);
    });
}

void Tf_updatefile::install() {
    btn_next->setEnabled(false);
    btn_cancel->setEnabled(false);
    btn_next->setText(QStringLiteral("复制新文件.."));
    std::vector<std::string> failed, to_open;
    for (const update_entry& e : update_files) {
        std::string target = update_target_path(app_dir, e.target);
        try {
            // A target that update_target_path answers with an empty path is thrown into the same
            // handler as a failed copy, so it is listed as failed and the remaining files are
            // still tried.
            if (target.empty())
                throw file_error(e.target);
            QDir().mkpath(QFileInfo(QString::fromStdString(target)).absolutePath());
            write_file_atomic(target, read_file_bytes(app_dir + "updt/" + e.file_name));
            // Files marked to run are not started here; their names are passed on for the closing
            // message.
            if (e.run)
                to_open.push_back(e.target);
        } catch (const std::exception&) {
            failed.push_back(e.file_name + " -> " + e.target);
        }
    }
    // The version is raised only if at least one file was due and all were copied; otherwise it
    // stays and the update can be offered again. Taking the larger value keeps it from going back:
    // 12 with files up to 15 becomes 15.
    if (failed.empty() && !update_files.empty()) {
        proc_version = std::max(proc_version, largest_update_version(update_files));
        save_procinfo();
    }
    show_message(update_install_message(failed, refused, to_open));
    // The copies are in place or reported by now, so the downloaded files are dropped in either
    // case.
    QDir(updt_folder()).removeRecursively();
    accept();
    // The ordinary exit of the program follows.
    if (f_main)
        QTimer::singleShot(0, f_main.data(), &QWidget::close);
}

// Can be clicked before a download starts or after one has failed, so it also clears away what an
// interrupted download left in the folder.
void Tf_updatefile::btn_cancelClick() {
    if (reply)
        reply->abort();
    QDir(updt_folder()).removeRecursively();
    reject();
}
