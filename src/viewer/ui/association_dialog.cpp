/*
 * Lets the user choose a range of periods and a neighbouring region, and lists the counts for a
 * group of numbers that the caller has set. Each showing refills the period boxes from work_dm and
 * counts once; after that, any change of a box or of the sort option counts again. The counting
 * itself is done by the free function count_group_links, and the member only gathers its request
 * and prints the lines.
 */
#include "viewer/ui/association_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "viewer/association.h"
#include "widgets/form_builder.h"

module_variable<Tf_gltj> f_gltj;

Tf_gltj::Tf_gltj() {
    setObjectName(QStringLiteral("f_gltj"));
    setWindowTitle(QStringLiteral("关联统计"));
    // Every position starts as "all" until the caller sets a number.
    group_numbers.fill(-1);
    cb_qsfrom = named<QComboBox>(this, "cb_qsfrom");
    cb_qsto = named<QComboBox>(this, "cb_qsto");
    cb_next = number_box(this, "cb_next", 1, 50);
    cb_from = number_box(this, "cb_from", 0, 50);
    // Set before the signals are connected, so it starts no count.
    cb_from->setCurrentIndex(1);
    cb_sort = named<QCheckBox>(this, "cb_sort", QStringLiteral("按次数排序"));
    Memo1 = named<QPlainTextEdit>(this, "Memo1");
    Memo1->setReadOnly(true);
    Button1 = named<QPushButton>(this, "Button1", QStringLiteral("返回"));

    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("分析范围：从"), this));
    range->addWidget(cb_qsfrom);
    range->addWidget(new QLabel(QStringLiteral("期至"), this));
    range->addWidget(cb_qsto);
    range->addWidget(new QLabel(QStringLiteral("期"), this));
    range->addStretch();
    auto* near = new QHBoxLayout;
    near->addWidget(new QLabel(QStringLiteral("统计关联邻近区域："), this));
    near->addWidget(cb_next);
    near->addWidget(new QLabel(QStringLiteral("期  （从关联期后第"), this));
    near->addWidget(cb_from);
    near->addWidget(new QLabel(QStringLiteral("期计起，注：第0期代表关联期）"), this));
    near->addStretch();
    near->addWidget(cb_sort);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(near);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(760, 420);

    // Result 2 differs from both QDialog::Accepted (1) and QDialog::Rejected (0).
    connect(Button1, &QPushButton::clicked, this, [this] { done(2); });
    for (QComboBox* box : {cb_qsfrom, cb_qsto, cb_next, cb_from})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { count_group_links(); });
    // clicked comes from the user only; setting the box with setChecked does not count again.
    connect(cb_sort, &QCheckBox::clicked, this, [this] { count_group_links(); });
}

void Tf_gltj::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    {
        // Clearing a box and adding its first item change the current index, which would start
        // counts on half-filled lists. The blockers end with this scope, before the single count
        // below.
        const QSignalBlocker a(cb_qsfrom), b(cb_qsto);
        cb_qsfrom->clear();
        cb_qsto->clear();
        for (int32_t r = 1; r <= work_dm->record_count(); ++r) {
            const QString period = QString::number(work_dm->record(r).fields[0]);
            cb_qsfrom->addItem(period);
            cb_qsto->addItem(period);
        }
        // The default range is the whole table. With no records both boxes stay without a
        // selection, and their empty text reads as 0.
        cb_qsfrom->setCurrentIndex(0);
        cb_qsto->setCurrentIndex(cb_qsto->count() - 1);
    }
    count_group_links();
}

void Tf_gltj::count_group_links() {
    gltj_request q;
    q.group_numbers = group_numbers;
    q.any_position = any_position != 0;
    q.period_tail = period_tail;
    q.from_period = cb_qsfrom->currentText().toInt();
    q.to_period = cb_qsto->currentText().toInt();
    q.next = cb_next->currentText().toInt();
    q.from_offset = cb_from->currentText().toInt();
    q.sort = cb_sort->isChecked();
    // The :: is needed because the member of the same name hides the free function here.
    const std::optional<std::vector<std::string>> lines =
        ::count_group_links(*work_dm, q, cp_styles[cur_cp_index].lotto_type == 1);
    // Without a result the memo keeps its earlier text, which is why it is cleared only
    // afterwards.
    if (!lines)
        return;
    Memo1->clear();
    for (const std::string& line : *lines)
        Memo1->appendPlainText(QString::fromStdString(line));
}
