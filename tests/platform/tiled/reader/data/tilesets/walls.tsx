<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="walls" tilewidth="16" tileheight="16" spacing="1" margin="2" tilecount="8" columns="4">
 <properties>
  <property name="theme" value="stone"/>
 </properties>
 <image source="../images/walls.png" width="71" height="37"/>
 <tile id="1" type="solid">
  <properties>
   <property name="physicsLayer" type="int" value="2"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="8" width="16" height="8"/>
  </objectgroup>
 </tile>
 <tile id="3">
  <animation>
   <frame tileid="3" duration="100"/>
   <frame tileid="4" duration="150"/>
  </animation>
 </tile>
</tileset>
