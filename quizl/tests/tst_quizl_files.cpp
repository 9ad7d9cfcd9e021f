#include "QuizlTestKit.h"
#include <QObject>
class TestQuizlFiles : public QObject { Q_OBJECT };
QTEST_MAIN(TestQuizlFiles)
#include "tst_quizl_files.moc"
