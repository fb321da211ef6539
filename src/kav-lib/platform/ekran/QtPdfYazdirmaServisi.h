#pragma once

#include "PdfYazdirmaServisi.h"

// PDF bytes printed through Qt's print dialog: each page drawn into the chosen printer.
// Built with the widget kit, as the dialog needs widgets.
class QtPdfYazdirmaServisi : public PdfYazdirmaServisi
{
public:
    QCoro::Task<void> yazdir(PdfYazdirmaIsi is, BelgeVerici belge) override;
};
