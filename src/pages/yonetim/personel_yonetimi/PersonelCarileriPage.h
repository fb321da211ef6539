#pragma once

#include "PersonelCarileriPageState.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class QBoxLayout;
class QFrame;
class QVBoxLayout;

// Assigns customers to one user and takes them away: the user's customers and the others.
class PersonelCarileriPage : public QWidget
{
    Q_OBJECT
public:
    explicit PersonelCarileriPage(const QVariantMap &personel, QWidget *parent = nullptr);

    const PersonelCarileriPageState &durum() const { return *m_durum; }
    QCoro::Task<void> carileriGetir(std::optional<int> aramaTuru = std::nullopt, QString atanmayanCarilerAranan = {},
        QString personelCarileriAranan = {});
    QCoro::Task<void> cariAta(qint64 cariID);
    QCoro::Task<void> cariAtamaSil(qint64 cariID);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QWidget *bolum(const QString &ad, const QString &ikon, const QString &baslik, QVBoxLayout **liste,
        std::function<void(QString)> ara);
    void cariler(QVBoxLayout *liste, const QList<QVariantMap> &satirlar, bool sil, bool hatali);
    void ciz();
    // One alert for a failed action: what failed, the service's reason, that nothing was kept.
    QCoro::Task<void> hataGoster(QString ne, IslemSonucu cevap);

    std::shared_ptr<PersonelCarileriPageState> m_durum;
    QBoxLayout *m_bolumler = nullptr;
    QFrame *m_ayrac = nullptr;
    QVBoxLayout *m_atanan = nullptr;
    QVBoxLayout *m_atanmayan = nullptr;
    QVBoxLayout *m_hataYeri = nullptr;
};
