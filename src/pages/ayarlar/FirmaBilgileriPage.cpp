/*
 * Builds a scrolling form from the table FirmaBilgileri::alanlar(), with one input for each entry.
 * An input starts with the text from FirmaBilgileri::metin() and passes its edits to
 * FirmaBilgileri::yaz() under the same key. The page keeps no values itself and has no save step,
 * so a new field belongs in the table and not here.
 */
#include "FirmaBilgileriPage.h"

#include "AyarSistemPageState.h"
#include "KwIkon.h"
#include "KwInputFieldV2.h"
#include "KwTema.h"
#include "Static.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr char16_t bilgiIkonu = 0xe88e; // info
}

FirmaBilgileriPage::FirmaBilgileriPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("firmaBilgileriPage"));
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto *icerik = new QWidget;
    auto *kolon = new QVBoxLayout(icerik);
    kaydirma->setWidget(icerik);
    dis->addWidget(kaydirma);

    auto *baslik = new QLabel(Static::getLangData(QStringLiteral("firma_bilgileri")));
    baslik->setProperty("kwRol", QStringLiteral("temaYariKalin"));
    kolon->addWidget(baslik);
    for (const FirmaBilgileri::Alan &a : FirmaBilgileri::alanlar()) {
        KwInputFieldV2::Ayarlar ay;
        ay.initialValue = FirmaBilgileri::metin(a.anahtar);
        ay.labeltext = Static::getLangData(a.etiket);
        ay.formDesign = true;
        ay.prefixIcon = KwIkon::ikon(bilgiIkonu, KwTema::renk());
        if (a.cokSatir) {
            ay.minLines = 3;
            ay.maxLines = 6;
        }
        // The handler outlives the loop, so it holds its own copy of the key and not a reference
        // to `a`.
        const QString anahtar = a.anahtar;
        ay.onChanged = [anahtar](const QString &metin) { FirmaBilgileri::yaz(anahtar, metin); };
        auto *alan = new KwInputFieldV2(ay);
        // The settings key doubles as the object name, by which a single input can be found.
        alan->setObjectName(anahtar);
        if (!a.ipucu.isEmpty())
            alan->setToolTip(Static::getLangData(a.ipucu));
        kolon->addWidget(alan);
    }
    kolon->addStretch(1);
}
