#include "main/copytriggers.h"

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

constexpr CopyButton Buttons[] = {
    {FormPage::Diplom, "sbtCopyToSupLists", "Скопировать данные в приложения", nullptr, CopyCommand::DiplomToSups},
    {FormPage::Certificate, "sbtCopyToCertSupList", "Скопировать данные в приложение", nullptr,
     CopyCommand::CertificateToCertSup},
    {FormPage::SupSpo, "btnAddExamMoreFromMemo", "<< Перенести", SpreadHint, CopyCommand::SpreadSpoScratch},
    {FormPage::SupNpo, "btnAddExamMoreFromMemoNPO", "<< Перенести", SpreadHint, CopyCommand::SpreadNpoScratch},
};

} // namespace

std::span<const CopyMenuItem> CopyMenuItems() { return MenuItems; }

std::span<const CopyButton> CopyButtons() { return Buttons; }
