#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class KwAdvancedTable;

// The contracts on the service, without widgets.
class SozlesmeListesiPageState : public QObject
{
    Q_OBJECT
public:
    explicit SozlesmeListesiPageState(QObject *parent = nullptr);

    // The page offers no search text and no customer filter.
    QCoro::Task<void> sozlesmeListesiMetod();
    // The header editor in a modal page; however it closes, the list is fetched again.
    QCoro::Task<void> sozlesmeYonetimModal(std::optional<qint64> sozlesmeId = std::nullopt);
    QCoro::Task<void> sil(QVariantMap row);
    // The lines page of the row, as a full page.
    QCoro::Task<void> detaylarAc(QVariantMap row);

    static QString silmeSorusu(const QVariantMap &row);

    QPointer<QWidget> baglam;
    QList<QVariantMap> satirlar;
    // The newest fetch failed: the rows are those of the one before.
    bool yuklemeHatasi = false;
    QString hataNedeni;

Q_SIGNALS:
    void degisti();
};

class SozlesmeListesiPage : public QWidget
{
    Q_OBJECT
public:
    explicit SozlesmeListesiPage(QWidget *parent = nullptr);

    SozlesmeListesiPageState *durum() const { return m_durum; }
    KwAdvancedTable *tablo() const { return m_tablo; }

private:
    SozlesmeListesiPageState *m_durum;
    KwAdvancedTable *m_tablo = nullptr;
};
