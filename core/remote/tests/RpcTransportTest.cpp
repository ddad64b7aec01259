// The outside RPC library is not part of this system: without it the RPC host does not start
// and says why.
#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"

#include <QLibrary>

#include <gtest/gtest.h>

TEST(RpcTransportTest, WithoutTheLibraryTheStartFailsAndNamesTheLoadError)
{
    ASSERT_FALSE(QLibrary(QStringLiteral("JxRPC64")).load()) << "an RPC library is installed here";
    JxVISA visa;
    EXPECT_FALSE(visa.startRPCServer(5025));
    EXPECT_FALSE(visa.privatePart()->isHostRunning(JxVISAHostRPC));
    const QString text = visa.privatePart()->hostErrorString(JxVISAHostRPC);
    EXPECT_TRUE(text.startsWith("Error: Load Library Error (2), ")) << text.toStdString();
    EXPECT_GT(text.size(), QString("Error: Load Library Error (2), ").size());

    // The local transport is still free to start.
    EXPECT_FALSE(visa.startRPCServer(5025));
    visa.privatePart()->stopHost(JxVISAHostRPC);
    EXPECT_EQ(visa.privatePart()->hostErrorString(JxVISAHostRPC), "");
}
