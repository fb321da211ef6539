#pragma once

#include "KontrolRaporlariBack.h"
#include "KwCell.h"

#include <QObject>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class KwAdvancedTable;
class KwSearchBar;

// The cylinders whose last two movements do not follow each other, without the widgets.
class TupSonDurumKontrolPageState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The movement types once, then the cards.
    QCoro::Task<void> init();
    void satirHareketTurleriMetod();
    // The cards of the search text, judged; a failed answer keeps the cards shown.
    QCoro::Task<void> tupListesiMetod();

    QList<QVariantMap> hareketTurleri;
    QList<QVariantMap> kartlar;
    QString aramaMetni;

Q_SIGNALS:
    void degisti();

private:
    KontrolRaporlariBack m_back;
};

// The fourth control report, embedded in the control reports menu.
class TupSonDurumKontrolPage : public QWidget
{
    Q_OBJECT
public:
    explicit TupSonDurumKontrolPage(QWidget *parent = nullptr);
    ~TupSonDurumKontrolPage() override;

    TupSonDurumKontrolPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const { return m_tablo; }

    // One line per movement: its place from 1, a point, its name.
    static QString hareketMetni(const QVariantMap &kart);

private:
    void yenile();

    std::unique_ptr<TupSonDurumKontrolPageState> m_state;
    KwCells m_sutunlar;
    KwAdvancedTable *m_tablo = nullptr;
};
