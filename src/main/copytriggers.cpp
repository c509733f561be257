/*
 * Holds the fixed tables from which the copy commands reach the menu and the pages, and words the
 * result of a run. Callers get the tables as spans and build actions and buttons from them,
 * passing the row's command back when one is triggered. After the command has run, the number of
 * items that differ comes here and becomes one Russian sentence. Nothing here changes at run time.
 */
#include "main/copytriggers.h"

#include "text/strings.h"

namespace {

constexpr CopyMenuItem MenuItems[] = {
    {"mnCopyDiplomDataToSups", "Копировать данные из Диплома в Приложения", CopyCommand::DiplomToSups},
    {"mnCopySupSPODataToSupNPO", "Копировать данные из Приложения (СПО) в Приложение (НПО)",
     CopyCommand::SupSpoToSupNpo},
    {"mnCopySupNPODataToSupSPO", "Копировать данные из Приложения (НПО) в Приложение (СПО)",
     CopyCommand::SupNpoToSupSpo},
    {"mnCopySupSPODataToDiplom", "Копировать данные из Приложения (СПО) в Диплом", CopyCommand::SupSpoToDiplom},
    {"mnCopySupNPODataToDiplom", "Копировать данные из Приложения (НПО) в Диплом", CopyCommand::SupNpoToDiplom},
    {"mnCopyCertificateDataToCertSups", "Копировать данные из Свидетельства в Приложение к Свидетельству",
     CopyCommand::CertificateToCertSup},
};

constexpr const char *SpreadHint = "Распределить по итоговым экзаменационным строчкам";

// The two spreading commands stand only in this table, so a page button is their one trigger here;
// the Diplom and Certificate commands are in the menu table too.
constexpr CopyButton Buttons[] = {
    {FormPage::Diplom, "sbtCopyToSupLists", "Скопировать данные в приложения", nullptr, CopyCommand::DiplomToSups},
    {FormPage::Certificate, "sbtCopyToCertSupList", "Скопировать данные в приложение", nullptr,
     CopyCommand::CertificateToCertSup},
    {FormPage::SupSpo, "btnAddExamMoreFromMemo", "<< Перенести", SpreadHint, CopyCommand::SpreadSpoScratch},
    {FormPage::SupNpo, "btnAddExamMoreFromMemoNPO", "<< Перенести", SpreadHint, CopyCommand::SpreadNpoScratch},
};

} // namespace

// The span views a static array, so it stays valid for the whole run and nobody has to free it.
std::span<const CopyMenuItem> CopyMenuItems() { return MenuItems; }

std::span<const CopyButton> CopyButtons() { return Buttons; }

QString CopyCommandSummary(CopyCommand command, int changed)
{
    QString what;
    switch (command) {
    case CopyCommand::DiplomToSups: what = QStringLiteral("из Диплома в Приложения"); break;
    case CopyCommand::SupSpoToSupNpo: what = QStringLiteral("из Приложения (СПО) в Приложение (НПО)"); break;
    case CopyCommand::SupNpoToSupSpo: what = QStringLiteral("из Приложения (НПО) в Приложение (СПО)"); break;
    case CopyCommand::SupSpoToDiplom: what = QStringLiteral("из Приложения (СПО) в Диплом"); break;
    case CopyCommand::SupNpoToDiplom: what = QStringLiteral("из Приложения (НПО) в Диплом"); break;
    case CopyCommand::CertificateToCertSup:
        what = QStringLiteral("из Свидетельства в Приложение к Свидетельству");
        break;
    // Spreading moves text within one page and has no "from ... to ..." pair, so it returns its
    // own sentence and leaves `what` unused.
    case CopyCommand::SpreadSpoScratch:
    case CopyCommand::SpreadNpoScratch:
        return changed ? QStringLiteral("Текст перенесён в строки страницы (изменено строк: %1).").arg(changed)
                       : QStringLiteral("Переносить нечего: строки страницы уже такие.");
    }
    if (!changed)
        return QStringLiteral("Копирование %1: ничего не изменилось, данные уже совпадают.").arg(what);
    // The noun follows the Russian count: 1 поле, 3 поля, 12 полей.
    return QStringLiteral("Скопировано %1: изменено %2.")
        .arg(what, CountWithNoun(changed, QStringLiteral("поле"), QStringLiteral("поля"), QStringLiteral("полей")));
}
