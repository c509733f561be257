#include "main/reportviewer.h"

#include "printing/report.h"

#if __has_include("printing/widgets/reportpreview.h")
#include "printing/widgets/reportpreview.h"
#define SUPLENT_HAVE_PREVIEW 1
#endif

void PreviewReportViewer::showReport(QWidget *parent, const Report &report)
{
#ifdef SUPLENT_HAVE_PREVIEW
    ShowReport(parent, report);
#else
    (void)parent;
    (void)report;
#endif
}
