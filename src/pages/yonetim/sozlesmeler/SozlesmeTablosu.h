#pragma once

#include "KavDeger.h"
#include "KwAdvancedTable.h"
#include "KwCell.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"

#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// The grid's cells are drawn, not live: each button has its own column, and a tap on that
// cell runs the button's action.
namespace SozlesmeTablosu {

// "İşlemler": "Düzenle" (edit, blue), then "Sil" (delete, red).
KwCells islemSutunlari(std::function<void(const QVariantMap &)> duzenle, std::function<void(const QVariantMap &)> sil);

// The body of a contract grid page under the frame's title bar: the place for the load-error
// bar (given back in `hataYeri`), the grid (`sutunlar` and the action columns) and the round
// add button `ekleAdi`.
KwAdvancedTable *govdeKur(KwListeCercevesi *cerceve, KwCells sutunlar, const QString &tabloAdi, const QString &ekleAdi,
    std::function<void()> ekle, std::function<void(const QVariantMap &)> duzenle,
    std::function<void(const QVariantMap &)> sil, QWidget **hataYeri);

// The whole frame of a contract grid page: the body above under the title `baslik`; the
// grid follows the state's rows and shows the load-error bar while its newest load
// (`yukle`) failed; the first load starts from the event loop. The state opens its editor
// with `duzenle` (no id for a new record) and deletes a row with `sil`; nothing runs once it
// is gone.
template <class Durum>
KwAdvancedTable *sayfaKur(QWidget *sayfa, const QString &baslik, KwCells sutunlar, const QString &tabloAdi,
    const QString &ekleAdi, Durum *durum, QCoro::Task<void> (Durum::*yukle)(),
    QCoro::Task<void> (Durum::*duzenle)(std::optional<qint64>))
{
    auto *cerceve = new KwListeCercevesi(sayfa, baslik);
    QPointer<Durum> s(durum);
    QWidget *hataYeri = nullptr;
    KwAdvancedTable *tablo = govdeKur(
        cerceve, std::move(sutunlar), tabloAdi, ekleAdi,
        [s, duzenle] {
            if (s)
                (s.data()->*duzenle)(std::nullopt);
        },
        [s, duzenle](const QVariantMap &row) {
            if (s)
                (s.data()->*duzenle)(KavDeger::tamsayi(row.value(QStringLiteral("ID")), -1));
        },
        [s](const QVariantMap &row) {
            if (s)
                s->sil(row);
        },
        &hataYeri);
    const auto tekrar = [s, yukle] {
        if (s)
            (s.data()->*yukle)();
    };
    QObject::connect(durum, &Durum::degisti, tablo, [tablo, hataYeri, durum, tekrar] {
        // a failed load keeps the rows; the bar is its one message, never "no records" besides
        if (!durum->yuklemeHatasi)
            tablo->setDataSource(durum->satirlar);
        KwListeParcalari::yuklemeHatasiGoster(
            hataYeri, durum->yuklemeHatasi, tekrar, { durum->hataNedeni, !durum->satirlar.isEmpty() });
    });
    QTimer::singleShot(0, tablo, tekrar);
    return tablo;
}

} // namespace SozlesmeTablosu
