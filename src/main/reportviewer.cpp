#include "main/reportviewer.h"

#include "printing/report.h"
#include "printing/widgets/reportpreview.h"

void PreviewReportViewer::showReport(QWidget *parent, const Report &report)
{
    ShowReport(parent, report, QString(), m_settings);
}
