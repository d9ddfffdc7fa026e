/*
 * Checks the live picture calls against a simulated sensor that produces 50 frames a second. Each
 * test starts the image server on the sensor's video port and polls a picture kind until one
 * arrives. The header words are compared with the sensor state the test set, and the pixel values
 * are checked in metres. Each picture kind reports its newest picture once, and a triggered sensor
 * delivers pictures only after a trigger.
 */
#include "SimFixture.h"

#include "VqsResultCodes.h"

#include <QTest>

#include <cmath>
#include <vector>

using sensorsim::VqsMethod;

class VqsPictureTest : public SimFixture {
protected:
    // Starts the simulator with its own frame rate and connects before each test, so every picture
    // test runs on a live connection.
    void SetUp() override
    {
        sensorsim::SimOptions options;
        options.frameRate = 50;
        StartSensor(options);
        ASSERT_EQ(ConnectLibrary(), 0);
    }

    // Waits for the next picture of the kind; its result.
    int NextPicture(int (*get)(float*, T_PictureHeader*))
    {
        // Polls until the result is neither "no picture" nor "nothing new". If the wait gives up,
        // the last code is returned and the caller's check against 0 fails.
        int code = vqs::kNoPicture;
        testsupport::WaitFor([&] {
            code = get(picture.data(), &header);
            return code != vqs::kNoPicture && code != vqs::kNothingNew;
        });
        return code;
    }

    // One float per pixel, sized for a whole picture, with the header of the last picture fetched;
    // both are overwritten on every read.
    std::vector<float> picture = std::vector<float>(kPicturePixels);
    T_PictureHeader header{};
};

TEST_F(VqsPictureTest, NoPictureBeforeTheServerRuns)
{
    // Before StartLiveImageServer runs, both picture kinds report that no image server is running.
    EXPECT_EQ(GetDistancePicture(picture.data(), &header), vqs::kNoImageServer);
    EXPECT_EQ(GetIntensityPicture(picture.data(), &header), vqs::kNoImageServer);
}

TEST_F(VqsPictureTest, LivePicturesFollowTheSensorState)
{
    ASSERT_EQ(SetProduct(1, "Boxes"), 0);
    ASSERT_EQ(SetTrigger(3), 0);
    ASSERT_EQ(SetConfigureOutput(1, 5), 0);
    ASSERT_EQ(StartLiveImageServer(sensor->VideoPort()), 0);
    ASSERT_EQ(NextPicture(GetDistancePicture), 0);
    // The header carries its values as floats at fixed word positions; the labels name what each
    // position is checked for here.
    EXPECT_EQ(header.Words[25], 1.0f) << "active product";
    EXPECT_EQ(header.Words[24], 3.0f) << "trigger mode";
    EXPECT_EQ(header.Words[22], 4.0f) << "evaluation type of Boxes";
    EXPECT_EQ(header.Words[31], 1.0f) << "output 1 analog";
    EXPECT_EQ(header.Words[53], 5.0f);
    EXPECT_GT(header.Words[21], 30.0f) << "temperature";
    EXPECT_GT(header.Words[19], 0.0f) << "results valid";
    // The one region's result is the level of the scene under it (program 4).
    const T_SensorROI roi = sensor->State().Live().rois.front();
    double sum = 0;
    int count = 0;
    // Region bounds are inclusive, and pixels are stored row by row, so pixel (row, column) sits
    // at row * kSensorColumns + column.
    for (int row = roi.FirstRow; row <= roi.LastRow; ++row)
        for (int column = roi.FirstColumn; column <= roi.LastColumn; ++column) {
            sum += picture[row * kSensorColumns + column];
            ++count;
        }
    // The header result is in millimetres below 2000 mm while the pixels are in metres. A mean of
    // 1.2 m gives 2000 - 1200 = 800.
    EXPECT_NEAR(header.Words[58], 2000.0 - 1000.0 * sum / count, 0.5) << "the picture is in metres";
    EXPECT_EQ(header.Words[23], header.Words[58]) << "process value";
    // The first pixel of the picture is marked invalid with -1.
    EXPECT_EQ(picture[0], -1.0f) << "corner pixel invalid";

    ASSERT_EQ(DeleteProduct(1, "Boxes"), 0);
    // A later picture shows that no product is active.
    ASSERT_TRUE(testsupport::WaitFor([&] {
        return GetIntensityPicture(picture.data(), &header) == 0 && header.Words[25] == -1.0f;
    }));
    EXPECT_EQ(header.Words[19], -1.0f);
    EXPECT_EQ(StopLiveImageServer(), 0);
    // Once the server is stopped, picture reads report that no image server is running.
    EXPECT_EQ(GetDistancePicture(picture.data(), &header), vqs::kNoImageServer);
}

TEST_F(VqsPictureTest, SceneMovesOverTime)
{
    ASSERT_EQ(StartLiveImageServer(sensor->VideoPort()), 0);
    ASSERT_EQ(NextPicture(GetDistancePicture), 0);
    const std::vector<float> first = picture;
    QTest::qWait(400);
    ASSERT_EQ(NextPicture(GetDistancePicture), 0);
    int changed = 0;
    for (int i = 0; i < kPicturePixels; ++i)
        changed += std::abs(first[i] - picture[i]) > 0.05f ? 1 : 0; // metres
    EXPECT_GT(changed, 10) << "the box has moved";
}

TEST_F(VqsPictureTest, TriggeredSensorDeliversOnePicturePerTrigger)
{
    ASSERT_EQ(SetTrigger(1), 0);
    ASSERT_EQ(StartLiveImageServer(sensor->VideoPort()), 0);
    // The 200 ms wait gives an untriggered frame time to show up, so the "no picture" result below
    // shows that none came.
    QTest::qWait(200);
    EXPECT_EQ(GetSegmentationPicture(picture.data(), &header), vqs::kNoPicture);
    ASSERT_EQ(TriggerImage(), 0);
    ASSERT_EQ(NextPicture(GetSegmentationPicture), 0);
    for (float value : picture)
        ASSERT_TRUE(value == 0.0f || value == 1.0f || value == -1.0f);
    EXPECT_EQ(GetSegmentationPicture(picture.data(), &header), vqs::kNothingNew);
    // Each kind has its own new picture.
    EXPECT_EQ(GetDistancePicture(picture.data(), &header), 0);
    EXPECT_EQ(GetDistancePicture(picture.data(), &header), vqs::kNothingNew);
}

TEST_F(VqsPictureTest, TestPictureSourceIsStill)
{
    ASSERT_EQ(SetImageSource(0), 0);
    ASSERT_EQ(StartLiveImageServer(sensor->VideoPort()), 0);
    ASSERT_EQ(NextPicture(GetDistancePicture), 0);
    // The still test source gives fixed values: 1.0 m at the first pixel and 1.015 m at the second
    // pixel of the second row.
    EXPECT_FLOAT_EQ(picture[0], 1.0f) << "metres";
    EXPECT_FLOAT_EQ(picture[kSensorColumns + 1], 1.015f);
}

TEST_F(VqsPictureTest, WrongVideoPortIsRefused)
{
    // Uses the port above the sensor's video port, or port 1 when that would be 65536, so the port
    // is always wrong and still valid.
    EXPECT_EQ(StartLiveImageServer(sensor->VideoPort() + 1 == 65536 ? 1 : sensor->VideoPort() + 1), vqs::kUnknownSelector);
    EXPECT_EQ(GetDistancePicture(picture.data(), &header), vqs::kNoImageServer);
}
