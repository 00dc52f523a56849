// The update dialog "最新软件下载": downloads the newer files of the feed's update list into the
// folder updt of the data folder, then copies each to its checked target in the data folder.
// Nothing downloaded is run; the files marked for running are named for the user to open.
#pragma once

#include <QDialog>
#include <QPointer>
#include <vector>

#include "core/shell/update_list.h"

class QLabel;
class QNetworkReply;
class QProgressBar;
class QPushButton;

class Tf_updatefile : public QDialog {
    Q_OBJECT
public:
    explicit Tf_updatefile(QWidget* parent = nullptr);

    // The update list holds a version above the installed one.
    static bool has_newer();

    QLabel* Label1;
    QProgressBar* pb_all;
    QLabel* Label2;
    QProgressBar* pb_download;
    QPushButton* btn_next;
    QPushButton* btn_cancel;

    std::vector<update_entry> update_files;
    int update_file_count() const { return static_cast<int>(update_files.size()); }

public slots:
    void btn_nextClick();
    void btn_cancelClick();

private:
    void download_next(size_t index);
    void network_error();
    void install();
    QString updt_folder() const;

    std::vector<std::string> refused;
    QPointer<QNetworkReply> reply;
};
