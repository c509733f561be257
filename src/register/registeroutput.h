#pragma once
// The register written out: a workbook (XLSX) with the rows and a second sheet
// "Проверка" with every finding, CSV text, or a printable PDF on A4 landscape.
// Every file goes through the one write helper: a failed write keeps the old file.
#include "register/register.h"
#include "tables/csvwriter.h"

#include <QString>

enum class RegisterFormat { Xlsx, Csv, Pdf };

// The format a file name asks for by its extension (.xlsx, .csv, .pdf, any case);
// nullopt for another one.
std::optional<RegisterFormat> RegisterFormatOf(const QString &fileName);

// False, with a Russian message naming the file, when it could not be written.
bool WriteRegisterXlsx(const Register &reg, const QString &fileName, QString *error);
bool WriteRegisterCsv(const Register &reg, const QString &fileName, CsvEncoding encoding, QString *error);
// `made`: the date printed under the title.
bool WriteRegisterPdf(const Register &reg, const QString &fileName, const QDate &made, QString *error);

// Rows of the printed register on one page, and its pages for `rows` documents
// (at least one: an empty register still prints its header).
int RegisterPdfRowsPerPage();
int RegisterPdfPageCount(int rows);

// "Лист 3 из 12".
QString RegisterSheetOf(int page, int pages);
