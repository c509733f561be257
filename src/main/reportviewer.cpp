/*
 * Runs the print preview and, once it has returned, passes on the field chosen there, if any.
 */
#include "main/reportviewer.h"

#include "printing/report.h"
#include "printing/widgets/reportpreview.h"

void PreviewReportViewer::showReport(QWidget *parent, const Report &report, const QString &pdfFileName)
{
    const std::optional<ItemRef> chosen =
        ShowReport(parent, report, pdfFileName, m_caption, m_settings, m_settingsChanged);
    // Calling an empty std::function would throw.
    if (chosen && m_goToItem)
        m_goToItem(*chosen);
}
