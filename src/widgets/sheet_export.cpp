/*
 * Asks for a file name, writes the rows as a workbook and opens it, stopping at the first of the
 * first two steps that fails.
 */
#include "widgets/sheet_export.h"

#include "core/messages.h"
#include "core/text/xlsx_table.h"
#include "widgets/file_dialogs.h"
#include "widgets/shell_open.h"

bool export_to_sheet(QWidget* parent, const std::string& sheet_name,
                     const std::vector<std::vector<std::string>>& rows) {
    const QString path =
        save_file_dialog(parent, QStringLiteral("导出数据至excel"), QStringLiteral("Excel 工作簿|*.xlsx"));
    if (path.isEmpty())
        return false;
    if (!write_xlsx_table(path.toStdString(), sheet_name, rows)) {
        show_message("无法写入文件" + path.toStdString() + "，数据没有导出");
        return false;
    }
    // The file is already written, so a failure to open it is reported but still returns true.
    if (!open_document(path))
        show_message("数据已导出到" + path.toStdString() + "，但没有找到可以打开它的程序");
    return true;
}
